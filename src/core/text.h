// Small helpers for text that every program of the project shares: the
// blanks around a text, and columns filled up with blanks. (A digit is
// is_digit of dialogue/numbers.h.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// s without the blanks, tabs and CRs at its start and its end.
inline std::string_view trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// s without the blanks at its end, as the fixed-width texts of the files
// are filled up.
inline std::string_view without_trailing_blanks(std::string_view s) {
  const auto e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// s filled up with blanks to width characters; a longer s stays whole.
inline std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}
