// Names as the file system's bytes: UTF-8 kept, every other byte and every
// control character escaped.
#include "encodings/cp1252.h"
#include "shown.h"

std::string shown_name(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = 0;
    const std::size_t n = utf8_at(name, i, c);
    if (n == 0 || is_shown_control(c)) {
      const std::size_t bytes = n == 0 ? 1 : n;
      for (std::size_t k = 0; k < bytes; ++k)
        out += shown_escape(static_cast<unsigned char>(name[i + k]));
      i += bytes;
    } else {
      out.append(name, i, n);
      i += n;
    }
  }
  return out;
}
