#include "inspect/console_text.h"

#include <cstdlib>

#include "encodings/cp1252.h"
#include "terminal.h"

#ifdef _WIN32
bool stdout_takes_utf8() { return false; }
#else
#include <unistd.h>

bool stdout_takes_utf8() {
  return isatty(STDOUT_FILENO) == 1 &&
         utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}
#endif

console_text& console_text::text(const std::string& cp1252) {
  out += utf8 ? cp1252_to_utf8(cp1252) : cp1252;
  return *this;
}

console_text& console_text::raw(const std::string& bytes) {
  out += bytes;
  return *this;
}
