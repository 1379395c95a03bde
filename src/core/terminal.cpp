// The parts of the terminal module that are the same on every platform.
#include "terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "case_path.h"
#include "encodings/cp1252.h"

bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = nullptr;
  // The first variable with a value settles it, even against UTF-8: with LC_ALL "C" and LANG
  // "de_DE.UTF-8" the name is "C", which has no codeset, so the answer is false.
  for (const char* v : {lc_all, lc_ctype, lang}) {
    if (v != nullptr && *v != '\0') {
      name = v;
      break;
    }
  }
  if (name == nullptr) return false;
  const std::string locale(name);
  const std::size_t dot = locale.find('.');
  if (dot == std::string::npos) return false;
  std::string codeset;
  // Hyphens are dropped and letters lowered, so "de_DE.UTF-8@euro" yields "utf8".
  for (std::size_t i = dot + 1; i < locale.size() && locale[i] != '@'; ++i) {
    if (locale[i] != '-') codeset += lower_ascii(locale[i]);
  }
  return codeset == "utf8";
}

bool wide_console_line(const std::u16string& typed, std::string& line) {
  if (!typed.empty() && typed.front() == u'\x1A') return false;
  std::u16string text = typed;
  // The LF goes first because the CR stands before it; at most one of each is taken.
  if (!text.empty() && text.back() == u'\n') text.pop_back();
  if (!text.empty() && text.back() == u'\r') text.pop_back();
  line = utf16_to_cp1252(text);
  return true;
}
