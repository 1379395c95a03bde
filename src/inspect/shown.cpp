/*
 * Makes raw bytes printable for reports and checks whether bytes are UTF-8. Windows-1252 text is
 * judged character by character, and control characters come out as \xNN escapes. The UTF-8 check
 * walks a string by the lengths the decoder returns and stops at the first length of 0.
 */
#include "inspect/shown.h"

#include <cstdio>

#include "encodings/cp1252.h"

std::string shown_escape(unsigned c) {
  char buf[8];
  // The mask holds the result to four characters, which fit buf with their null: 0x1F gives \x1F.
  std::snprintf(buf, sizeof buf, "\\x%02X", c & 0xFFu);
  return buf;
}

bool is_shown_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The length of the well-formed UTF-8 sequence at s[i] and its character;
// 0 when none starts there.
std::size_t utf8_at(const std::string& s, std::size_t i, char32_t& c) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = b(i);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  std::size_t n;
  char32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, min = 0x80, c = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, min = 0x800, c = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, min = 0x10000, c = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0u) != 0x80u) return 0;
    c = c << 6 | (b(i + k) & 0x3Fu);
  }
  // Some wrong sequences pass the lead and continuation tests and are caught here: E0 80 80
  // decodes to 0, below min 0x800, so it is an overlong form.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

std::string shown_text(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char ch : cp1252) {
    const auto c = static_cast<unsigned char>(ch);
    // The Unicode character is tested, not the byte: 0x80 is the euro sign in Windows-1252 and
    // stays, though U+0080 would be a control.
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
