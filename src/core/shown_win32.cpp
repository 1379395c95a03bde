// Names on Windows: they came from UTF-16 and are shown in the report's
// Windows-1252, in UTF-16 units where it has no character.
#include <cstdio>

#include "encodings/cp1252.h"
#include "shown.h"

std::string shown_name(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = 0;
    const std::size_t n = utf8_at(name, i, c);
    // The name came from UTF-16 and is shown in UTF-16 units.
    if (n == 0) {
      out += shown_escape(static_cast<unsigned char>(name[i++]));
      continue;
    }
    i += n;
    if (is_shown_control(c)) {
      out += shown_escape(static_cast<unsigned>(c));
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const char b = unicode_to_cp1252(c); b != '?') {
      out += b;
    } else {
      const auto unit = [&out](unsigned u) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04X", u);
        out += buf;
      };
      if (c < 0x10000) {
        unit(static_cast<unsigned>(c));
      } else {
        unit(static_cast<unsigned>(0xD800 + ((c - 0x10000) >> 10)));
        unit(static_cast<unsigned>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      }
    }
  }
  return out;
}
