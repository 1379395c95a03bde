// Numbers as the console reads and writes them, the same on every platform
// and in every locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A decimal digit 0 to 9, in any locale.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An optional sign and decimal digits, up to the first other character,
// reduced to the low 16 bits; no digits give 0. The rest of the word is
// ignored.
std::int16_t to_int16(const std::string& word);

// The longest leading decimal real of the word: optional sign, digits with an
// optional point and fraction, an optional exponent. No "inf", "nan" or
// hexadecimal. Sets value and end (the length of that leading part; 0 and 0
// when the word does not start with a number). False when the number lies
// beyond the range of a double; a number too small for one gives 0.
bool to_real(const std::string& word, double& value, std::size_t& end);

// A real in general notation with 6 significant digits, as printf's %.6g
// writes it in the C locale: plain decimal unless the exponent is below -4
// or 6 and above, trailing zeros dropped.
std::string format_real(double value);
