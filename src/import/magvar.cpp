// MagVar from a declination, rounded on its decimal digits so that a value
// written 0.05 or 1.45 rounds as it reads.
#include "import/magvar.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "dialogue/numbers.h"

namespace {

constexpr std::int64_t whole_limit = 100000000;  // 10^8

}  // namespace

std::optional<std::int32_t> tenths_of(const std::string& decimal) {
  std::size_t i = 0;
  bool negative = false;
  if (i < decimal.size() && (decimal[i] == '+' || decimal[i] == '-'))
    negative = decimal[i++] == '-';
  std::int64_t whole = 0;
  std::size_t digits = 0;
  for (; i < decimal.size() && is_digit(decimal[i]); ++i, ++digits) {
    whole = whole * 10 + (decimal[i] - '0');
    if (whole >= whole_limit) return std::nullopt;
  }
  int tenth = 0, hundredth = 0;
  if (i < decimal.size() && decimal[i] == '.') {
    std::size_t fraction = 0;
    for (++i; i < decimal.size() && is_digit(decimal[i]); ++i, ++fraction) {
      if (fraction == 0) tenth = decimal[i] - '0';
      if (fraction == 1) hundredth = decimal[i] - '0';
    }
    digits += fraction;
  }
  if (digits == 0 || i != decimal.size()) return std::nullopt;
  // Half a tenth or more, whatever follows, rounds the magnitude up.
  const std::int64_t tenths = whole * 10 + tenth + (hundredth >= 5 ? 1 : 0);
  return static_cast<std::int32_t>(negative ? -tenths : tenths);
}

std::optional<std::int32_t> magvar_tenths(double declination) {
  if (!std::isfinite(declination) || std::fabs(declination) >= static_cast<double>(whole_limit))
    return std::nullopt;
  // The shortest fixed-point text that reads back as the same double; below
  // 10^8 it needs at most 9 digits before the point and 330 after it.
  char text[400];
  const std::to_chars_result r =
      std::to_chars(text, text + sizeof text, -declination, std::chars_format::fixed);
  if (r.ec != std::errc()) return std::nullopt;
  return tenths_of(std::string(text, r.ptr));
}

std::string tenths_text(std::int32_t tenths) {
  const std::int64_t t = tenths;
  const std::int64_t magnitude = t < 0 ? -t : t;
  std::string s = t < 0 ? "-" : "";
  s += std::to_string(magnitude / 10);
  s += '.';
  s += static_cast<char>('0' + magnitude % 10);
  return s;
}
