/*
 * Decides whether standard output wants UTF-8 and collects console text under that decision. On
 * Windows the answer is fixed; elsewhere it needs both a terminal and a UTF-8 locale.
 */
#include "inspect/terminal.h"

#include <cstdlib>

#include "inspect/cp1252.h"

#ifdef _WIN32
bool stdout_takes_utf8() { return false; }
#else
#include <unistd.h>

namespace {

bool utf8_locale() {
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    value = std::getenv(name);
    // The first variable that is set and not empty decides, whatever it says: LC_ALL=C hides
    // LANG=en_US.UTF-8.
    if (value != nullptr && *value != '\0') break;
  }
  if (value == nullptr) return false;
  std::string v;
  // Dropping hyphens and lowering letters makes UTF-8, utf-8 and utf8 the same for the search
  // below.
  for (const char* p = value; *p != '\0'; ++p)
    if (*p != '-') v += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
  return v.find("utf8") != std::string::npos;
}

}  // namespace

bool stdout_takes_utf8() { return isatty(STDOUT_FILENO) == 1 && utf8_locale(); }
#endif

console_text& console_text::text(const std::string& cp1252) {
  out += utf8 ? cp1252_to_utf8(cp1252) : cp1252;
  return *this;
}

console_text& console_text::raw(const std::string& bytes) {
  out += bytes;
  return *this;
}
