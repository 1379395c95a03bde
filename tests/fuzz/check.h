// A failed check in a fuzz target: say what broke, then abort so that
// libFuzzer keeps the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void check_failed(const char* what, const std::string& detail) {
  std::fprintf(stderr, "check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

#define FUZZ_CHECK(cond, detail)                \
  do {                                          \
    if (!(cond)) check_failed(#cond, (detail)); \
  } while (0)

// Bytes as C escapes, for messages about texts that hold control bytes.
inline std::string escaped(const std::string& s) {
  std::string out = "\"";
  char buf[8];
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + "\"";
}
