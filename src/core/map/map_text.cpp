/*
 * Cleans text, then escapes it for XML or JSON. Both escaping functions run well_formed_text first
 * and can then go byte by byte: the bytes of a multi-byte character are 0x80 or above and match
 * none of the cases.
 */
#include "map/map_text.h"

#include <cstdio>

#include "encodings/cp1252.h"

namespace {

const char replacement[] = "\xEF\xBF\xBD";

bool xml_allows(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

std::string well_formed_text(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    std::size_t n = utf8_at(text, i, c);
    if (n == 0 || !xml_allows(c)) {
      out += replacement;
      // A bad byte is passed alone, so that reading resumes at the next one; a character XML bars
      // is passed whole.
      i += n == 0 ? 1 : n;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : well_formed_text(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string json_quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : well_formed_text(text)) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::size_t character_count(const std::string& text) {
  std::size_t count = 0;
  // Skips continuation bytes, 10xxxxxx in binary: "50°" has four bytes and counts 3.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}
