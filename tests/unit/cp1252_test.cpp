// Windows-1252 against Unicode: every byte both ways, and what becomes of the
// characters and malformed input that it cannot hold.
#include "encodings/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(cp1252, every_byte_comes_back_unchanged) {
  // The counter is an int, since an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int b = 0; b < 256; ++b) {
    // Made by count and character, the string for byte 0 holds one zero byte and is not empty.
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(byte, utf8_to_cp1252(cp1252_to_utf8(byte))) << b;
    EXPECT_EQ(byte, utf16_to_cp1252(cp1252_to_utf16(byte))) << b;
    EXPECT_EQ(byte[0], unicode_to_cp1252(cp1252_to_unicode(static_cast<unsigned char>(b)))) << b;
  }
}

// The round trip would also pass if both directions shared the same wrong mapping, so this table
// ties single bytes to fixed characters: 0x80 is U+20AC, which UTF-8 writes as E2 82 AC.
TEST(cp1252, characters_of_bytes) {
  const struct {
    unsigned char byte;
    char32_t c;
    std::string utf8;
  } cases[] = {
      {'A', U'A', "A"},
      {0x00, 0x0000, std::string(1, '\0')},
      {0xB0, U'\u00B0', "\xC2\xB0"},  // degree sign
      {0xDC, U'\u00DC', "\xC3\x9C"},  // U with diaeresis
      {0xFF, U'\u00FF', "\xC3\xBF"},
      {0xA0, U'\u00A0', "\xC2\xA0"},
      {0x80, U'\u20AC', "\xE2\x82\xAC"},  // euro sign
      {0x8A, U'\u0160', "\xC5\xA0"},
      {0x99, U'\u2122', "\xE2\x84\xA2"},
      {0x9F, U'\u0178', "\xC5\xB8"},
      // The five undefined bytes: the control characters of their number.
      {0x81, 0x0081, "\xC2\x81"},
      {0x8D, 0x008D, "\xC2\x8D"},
      {0x8F, 0x008F, "\xC2\x8F"},
      {0x90, 0x0090, "\xC2\x90"},
      {0x9D, 0x009D, "\xC2\x9D"},
  };
  for (const auto& c : cases) {
    // As an int the byte prints as a number, not as a raw character.
    EXPECT_EQ(c.c, cp1252_to_unicode(c.byte)) << int{c.byte};
    EXPECT_EQ(c.utf8, cp1252_to_utf8(std::string(1, static_cast<char>(c.byte)))) << int{c.byte};
  }
}

// A sequence that starts well and is cut short gives one "?", and reading goes on at the byte that
// broke it: E2 82 C3 9C gives "?" and then DC. Where the second byte can never follow the lead,
// each byte gives its own "?", so E0 80 80 gives three. U+0080 has no byte because 0x80 is taken
// by the euro sign.
TEST(cp1252, from_utf8) {
  const struct {
    const char* name;
    std::string utf8, want;
  } cases[] = {
      {"ascii", "VOR 1", "VOR 1"},
      {"German letters",
       "M\xC3\x9C"
       "NCHEN \xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xA9",
       "M\xDCNCHEN \xC4\xD6\xDC\xDF\xE9"},
      {"euro and quotes", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D", "\x80 \x93x\x94"},
      {"an undefined byte's character", "\xC2\x9D", "\x9D"},
      {"a control character without a byte", "\xC2\x80", "?"},
      {"beyond the table, 2 bytes", "\xC4\x80", "?"},
      {"beyond the table, 3 bytes", "\xE4\xB8\xAD", "?"},
      {"beyond the table, 4 bytes",
       "a\xF0\x9F\x98\x80"
       "b",
       "a?b"},
      {"a combining mark is a character of its own", "a\xCC\x88", "a?"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"two stray continuation bytes", "\xBF\x80", "??"},
      {"cut short before an ASCII byte",
       "\xC3"
       "A",
       "?A"},
      {"cut short at the end", "ab\xE2\x82", "ab?"},
      {"cut short before a new lead byte", "\xE2\x82\xC3\x9C", "?\xDC"},
      {"bytes that never lead", "\xC0\xAF \xC1\xBF \xF5\x80 \xFF", "?? ?? ?? ?"},
      {"overlong 3-byte form", "\xE0\x80\x80", "???"},
      {"overlong 4-byte form", "\xF0\x8F\xBF\xBF", "????"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"the last character of all", "\xF4\x8F\xBF\xBF", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, utf8_to_cp1252(c.utf8)) << c.name;
}

TEST(cp1252, from_utf16) {
  const struct {
    const char* name;
    std::u16string utf16;
    std::string want;
  } cases[] = {
      {"German letters", u"M\u00DCNCHEN \u00B0", "M\xDCNCHEN \xB0"},
      {"euro", u"\u20AC", "\x80"},
      {"beyond the table", u"\u4E2D", "?"},
      {"a surrogate pair is one character", u"a\U0001F600b", "a?b"},
      {"lone high surrogate", std::u16string{u'a', char16_t(0xD800), u'b'}, "a?b"},
      {"lone low surrogate", std::u16string{char16_t(0xDC00), u'b'}, "?b"},
      {"high surrogate at the end", std::u16string{u'a', char16_t(0xDBFF)}, "a?"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, utf16_to_cp1252(c.utf16)) << c.name;
}

TEST(cp1252, utf16_from_bytes) {
  // The flag chooses the byte order: false takes the low byte first, so AC 20 is U+20AC, and true
  // takes the high byte first, so 20 AC is the same character.
  EXPECT_EQ(u"M\u00DC\u20AC", utf16_from_bytes(std::string("M\0\xDC\0\xAC\x20", 6), false));
  EXPECT_EQ(u"M\u00DC\u20AC", utf16_from_bytes(std::string("\0M\0\xDC\x20\xAC", 6), true));
  // An odd last byte is not dropped: it becomes U+FFFD, which Windows-1252 lacks.
  EXPECT_EQ(u"a\uFFFD", utf16_from_bytes(std::string("a\0b", 3), false));
  EXPECT_EQ(u"", utf16_from_bytes("", true));
}

}  // namespace
