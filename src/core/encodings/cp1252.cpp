/*
 * Converts text one character at a time, with a Unicode code point as the middle step between a
 * Windows-1252 byte and UTF-8 or UTF-16. The byte conversions share one table, read by index in
 * one direction and searched in the other. Both UTF-8 readers take the sequence length and the
 * second byte's range from utf8_length, but utf8_to_cp1252 replaces bad input and goes on, while
 * utf8_at reports it as 0.
 */
#include "encodings/cp1252.h"

#include <cstddef>

namespace {

// 0x80 to 0x9F, the only bytes whose character differs from Latin-1.
const char16_t high_controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char byte_char(unsigned int b) { return static_cast<char>(static_cast<unsigned char>(b)); }

// The length of a well-formed UTF-8 sequence led by b (0 for a byte that
// cannot lead one), and the range its second byte must lie in.
std::size_t utf8_length(unsigned char b, unsigned char& low, unsigned char& high) {
  low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only lead overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) {
    if (b == 0xE0) low = 0xA0;   // no overlong forms
    if (b == 0xED) high = 0x9F;  // no surrogates
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

char32_t cp1252_to_unicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return high_controls[byte - 0x80];
  return byte;
}

char unicode_to_cp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return byte_char(static_cast<unsigned int>(c));
  // The table index gives the byte back: U+20AC at index 0 becomes 0x80. U+0081 is found at index
  // 1, but U+0080 is not in the table and gives '?'.
  for (unsigned int i = 0; i < 32; ++i) {
    if (high_controls[i] == c) return byte_char(0x80 + i);
  }
  return '?';
}

std::string cp1252_to_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const char32_t c = cp1252_to_unicode(static_cast<unsigned char>(ch));
    if (c < 0x80) {
      out += ch;
    } else if (c < 0x800) {
      out += byte_char(0xC0 | (c >> 6));
      out += byte_char(0x80 | (c & 0x3F));
    } else {
      // Three bytes are the most needed, since the table holds nothing above U+FFFF: U+20AC
      // becomes E2 82 AC.
      out += byte_char(0xE0 | (c >> 12));
      out += byte_char(0x80 | ((c >> 6) & 0x3F));
      out += byte_char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string cp1252_to_utf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char ch : text)
    out += static_cast<char16_t>(cp1252_to_unicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8_to_cp1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    unsigned char low, high;
    const std::size_t length = utf8_length(lead, low, high);
    // The shift leaves just the lead's payload bits: five for length 2, four for 3, three for 4.
    char32_t c = lead & (0x7F >> length);
    std::size_t taken = 1;
    for (; length != 0 && taken < length && i + taken < text.size(); ++taken) {
      const unsigned char next = static_cast<unsigned char>(text[i + taken]);
      // The offending byte is not counted in taken, so the outer loop reads it afresh: E2 82 41
      // gives '?' and then 'A'.
      if (next < low || next > high) break;
      c = (c << 6) | (next & 0x3Fu);
      // Only the second byte can have a narrowed range; later ones take any continuation byte.
      low = 0x80, high = 0xBF;
    }
    // A byte that cannot lead has length 0 while taken is 1, so it gives '?' and the loop still
    // moves on by one.
    out += taken == length ? unicode_to_cp1252(c) : '?';
    i += taken;
  }
  return out;
}

std::size_t utf8_at(const std::string& s, std::size_t i, char32_t& c) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  unsigned char low, high;
  const std::size_t n = utf8_length(lead, low, high);
  // Checked before the loop, which then reads s without testing the end again.
  if (n == 0 || i + n > s.size()) return 0;
  c = lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if (next < low || next > high) return 0;
    c = (c << 6) | (next & 0x3Fu);
    low = 0x80, high = 0xBF;
  }
  return n;
}

std::string utf16_to_cp1252(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // a pair: one character beyond the table's reach
      out += '?';
    } else {
      out += unicode_to_cp1252(u);  // a lone surrogate gives '?' as well
    }
  }
  return out;
}

std::u16string utf16_from_bytes(const std::string& bytes, bool big_endian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  // Written as i + 1 < size, because size() - 1 would wrap around on empty input.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned int a = static_cast<unsigned char>(bytes[i]);
    const unsigned int b = static_cast<unsigned char>(bytes[i + 1]);
    out += static_cast<char16_t>(big_endian ? a << 8 | b : b << 8 | a);
  }
  if (bytes.size() % 2 != 0) out += u'\xFFFD';
  return out;
}
