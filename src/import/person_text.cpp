#include "import/person_text.h"

#include "encodings/cp1252.h"
#include "shown.h"
#include "text.h"

std::string person_text::text(const std::string& cp1252) const {
  const std::string safe = shown_text(cp1252);
  return utf8 ? cp1252_to_utf8(safe) : safe;
}

std::string person_text::input(const std::string& bytes) const {
  // Under a UTF-8 locale (Linux only) the names' own rule: UTF-8 kept, the
  // rest escaped. Text that is UTF-8 is shown in Windows-1252 otherwise.
  if (utf8) return shown_name(bytes);
  return shown_text(valid_utf8(bytes) ? utf8_to_cp1252(bytes) : bytes);
}

std::string person_text::name(const std::string& path) const {
  const std::string shown = shown_name(path);
  // Raw UTF-8 could hold bytes that Windows-1252 takes as C1 controls.
  return utf8 || !utf8_names ? shown : shown_text(utf8_to_cp1252(shown));
}

std::string person_text::cell(const std::string& shown, std::size_t width) const {
  // A character of UTF-8 is its lead byte and the bytes that continue it.
  std::size_t continuing = 0;
  if (utf8)
    for (const char c : shown) continuing += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
  return padded(shown, width - 1 + continuing) + " ";
}
