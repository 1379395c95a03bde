/*
 * Appends to out and returns the object itself, so that calls can be chained.
 */
#include "inspect/console_text.h"

#include "encodings/cp1252.h"

console_text& console_text::text(const std::string& cp1252) {
  out += utf8 ? cp1252_to_utf8(cp1252) : cp1252;
  return *this;
}

console_text& console_text::raw(const std::string& bytes) {
  out += bytes;
  return *this;
}
