// Windows-1252, the one character set of the program's texts and files, and
// its conversion to and from Unicode for the places where text leaves or
// enters the program in another form (a UTF-8 terminal, a Windows console).
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, U+0081 and so
// on, as Windows itself converts them; so every byte has a character and every
// text comes back unchanged from Unicode.
#pragma once

#include <cstddef>
#include <string>

// The character of one byte.
char32_t cp1252_to_unicode(unsigned char byte);

// The byte of one character, or '?' when Windows-1252 has none for it.
char unicode_to_cp1252(char32_t c);

std::string cp1252_to_utf8(const std::string& text);
std::u16string cp1252_to_utf16(const std::string& text);

// Every character that Windows-1252 cannot hold becomes one '?'. So does each
// piece of malformed input: in UTF-8 each maximal ill-formed subsequence (a
// stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a value beyond U+10FFFF), in UTF-16 each unpaired surrogate.
std::string utf8_to_cp1252(const std::string& text);
std::string utf16_to_cp1252(const std::u16string& text);

// The length of the well-formed UTF-8 sequence at s[i] and its character in
// c; 0 when none starts there.
std::size_t utf8_at(const std::string& s, std::size_t i, char32_t& c);

// The UTF-16 code units of bytes in the given byte order; a lone last byte
// becomes U+FFFD, the replacement character.
std::u16string utf16_from_bytes(const std::string& bytes, bool big_endian);
