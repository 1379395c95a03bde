/*
 * Turns raw bytes into printable text, either by escaping just the control characters or as hex,
 * and checks for well-formed UTF-8.
 */
#include "shown.h"

#include <cstdio>

#include "encodings/cp1252.h"

std::string shown_escape(unsigned c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", c & 0xFFu);
  return buf;
}

bool is_shown_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string shown_text(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char ch : cp1252) {
    const auto c = static_cast<unsigned char>(ch);
    // The test is on the Unicode value, not the byte: 0x80 is the euro sign in Windows-1252 and
    // stays, while 0x81 becomes \x81.
    if (is_shown_control(cp1252_to_unicode(c)))
      out += shown_escape(c);
    else
      out += ch;
  }
  return out;
}

bool valid_utf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const std::size_t n = utf8_at(bytes, i, c);
    // Zero marks a malformed sequence; without this return, i would never advance.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string hex_bytes(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
