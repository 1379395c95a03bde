#include "terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "encodings/cp1252.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = nullptr;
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
  for (std::size_t i = dot + 1; i < locale.size() && locale[i] != '@'; ++i) {
    if (locale[i] != '-') codeset += lower(locale[i]);
  }
  return codeset == "utf8";
}

bool wide_console_line(const std::u16string& typed, std::string& line) {
  if (!typed.empty() && typed.front() == u'\x1A') return false;
  std::u16string text = typed;
  if (!text.empty() && text.back() == u'\n') text.pop_back();
  if (!text.empty() && text.back() == u'\r') text.pop_back();
  line = utf16_to_cp1252(text);
  return true;
}

#ifdef _WIN32

namespace {

// A console handle is one that has a console mode: Windows' own test.
bool is_console(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

bool console_output() {
  static const bool yes = is_console(STD_OUTPUT_HANDLE);
  return yes;
}

}  // namespace

bool terminal_input() {
  static const bool yes = is_console(STD_INPUT_HANDLE);
  return yes;
}

std::istream& standard_input() {
  // Line ends are ours to read, the same on every platform.
  static const bool binary = _setmode(_fileno(stdin), _O_BINARY) != -1;
  static_cast<void>(binary);
  return std::cin;
}

bool read_terminal_line(std::string& line) {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  std::u16string typed;
  for (;;) {
    wchar_t chunk[256];
    DWORD got = 0;
    if (!ReadConsoleW(in, chunk, 256, &got, nullptr) || got == 0) {
      if (typed.empty()) return false;
      break;  // a last line without a line end counts
    }
    for (DWORD i = 0; i < got; ++i) typed += static_cast<char16_t>(chunk[i]);
    if (typed.back() == u'\n') break;
  }
  return wide_console_line(typed, line);
}

void write_standard_output(const std::string& text) {
  if (!console_output()) {
    // Through the C library, whose text mode writes each line end as CR LF,
    // as every run wrote them so far.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return;
  }
  // CR LF, as the C library's text mode writes a line end to a console.
  std::wstring wide;
  for (char16_t c : cp1252_to_utf16(text)) {
    if (c == u'\n') wide += L'\r';
    wide += static_cast<wchar_t>(c);
  }
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  std::size_t done = 0;
  while (done < wide.size()) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(out, wide.data() + done, part, &written, nullptr) || written == 0)
      return;  // nowhere left to tell
    done += written;
  }
}

#else

namespace {

bool utf8_terminal(int fd) {
  return isatty(fd) == 1 &&
         utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

bool terminal_output() {
  static const bool yes = utf8_terminal(STDOUT_FILENO);
  return yes;
}

}  // namespace

bool terminal_input() {
  static const bool yes = utf8_terminal(STDIN_FILENO);
  return yes;
}

std::istream& standard_input() { return std::cin; }

bool read_terminal_line(std::string& line) {
  std::string typed;
  if (!std::getline(std::cin, typed)) return false;
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  line = utf8_to_cp1252(typed);
  return true;
}

void write_standard_output(const std::string& text) {
  const std::string bytes = terminal_output() ? cp1252_to_utf8(text) : text;
  // In as few writes as it takes: stdio would cut the text into lines on a
  // terminal.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere left to tell
    done += static_cast<std::size_t>(n);
  }
}

#endif
