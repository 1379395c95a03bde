/*
 * Turns typed words into integers and reals and reals back into text, without using the locale.
 * Both readers take the leading number of a word and stop at the first character that does not
 * fit, so a caller that wants the whole word must compare end with its size. to_real first
 * measures the number, then rebuilds it in one form for from_chars.
 */
#include "dialogue/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "encodings/bits.h"
#include "text.h"

std::int16_t to_int16(const std::string& word) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  std::uint32_t v = 0;  // the value modulo 2^16, exact for any length
  // The mask keeps v below 65536, so v * 10 + 9 always fits. Larger numbers wrap: "40000" becomes
  // -25536, and callers check their ranges on that result.
  for (; i < word.size() && is_digit(word[i]); ++i) v = (v * 10 + (word[i] - '0')) & 0xFFFFu;
  if (negative) v = (0x10000u - v) & 0xFFFFu;
  return static_cast<std::int16_t>(sign_extend<16>(v));
}

bool to_real(const std::string& word, double& value, std::size_t& end) {
  value = 0.0;
  end = 0;
  std::size_t i = 0;
  const bool negative = i < word.size() && word[i] == '-';
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  const std::size_t mantissa = i;
  // "123" gives 3 and "0.05" gives -1. With the exponent added, the sign tells too large from too
  // small: "1e400" gives 401, "1e-400" gives -399.
  long first_digit_power = 0;  // power of ten of the first non-zero digit
  bool seen_nonzero = false;
  long int_digits = 0;
  for (; i < word.size() && is_digit(word[i]); ++i, ++int_digits) {
    if (!seen_nonzero && word[i] != '0') seen_nonzero = true, first_digit_power = 0;
    if (seen_nonzero) ++first_digit_power;
  }
  long frac_digits = 0;
  if (i < word.size() && word[i] == '.') {
    std::size_t j = i + 1;
    for (; j < word.size() && is_digit(word[j]); ++j, ++frac_digits) {
      if (!seen_nonzero && word[j] != '0') {
        seen_nonzero = true;
        first_digit_power = -frac_digits;
      }
    }
    if (int_digits + frac_digits > 0) i = j;
  }
  if (int_digits + frac_digits == 0) return true;  // not a number: 0
  long exponent = 0;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) exp_negative = word[j++] == '-';
    // An e without digits stays outside the number: "5e+" is 5 with end 1.
    if (j < word.size() && is_digit(word[j])) {
      // Digits beyond the cap are passed over but still count for end; exponent reaches 999999999
      // at most, which fits a 32-bit long.
      for (; j < word.size() && is_digit(word[j]); ++j)
        if (exponent < 100000000) exponent = exponent * 10 + (word[j] - '0');
      if (exp_negative) exponent = -exponent;
      i = j;
    }
  }
  end = i;
  // A zero mantissa returns before the conversion, whatever its exponent.
  if (!seen_nonzero) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  // Spelled out in full ("5." as "5.0e0") so that the conversion sees one form.
  std::string text = int_digits > 0 ? word.substr(mantissa, int_digits) : "0";
  text += '.';
  text += frac_digits > 0 ? word.substr(mantissa + int_digits + 1, frac_digits) : "0";
  text += 'e' + std::to_string(exponent);
  double v = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a double is refused; too small reads as zero.
    if (first_digit_power + exponent > 0) return false;
    v = 0.0;
  } else if (result.ec != std::errc() || !std::isfinite(v)) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

std::string format_real(double value) {
  // The standard defines this as printf's %.6g in the C locale.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}
