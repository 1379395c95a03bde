// The console on Windows: its wide-character functions.
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "encodings/cp1252.h"
#include "terminal.h"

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

bool terminal_output() { return console_output(); }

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

namespace {

bool output_failed = false;

// Text for the console in its wide characters, each line end as CR LF, as
// the C library's text mode writes a line end to a console.
void write_console(const std::u16string& text) {
  std::wstring wide;
  for (char16_t c : text) {
    if (c == u'\n') wide += L'\r';
    wide += static_cast<wchar_t>(c);
  }
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  std::size_t done = 0;
  while (done < wide.size()) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(out, wide.data() + done, part, &written, nullptr) || written == 0) {
      output_failed = true;
      return;
    }
    done += written;
  }
}

// Through the C library, whose text mode writes each line end as CR LF, as
// every run wrote them so far.
void write_bytes(const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0)
    output_failed = true;
}

}  // namespace

void write_standard_output(const std::string& text) {
  if (console_output())
    write_console(cp1252_to_utf16(text));
  else
    write_bytes(text);
}

void write_utf8_output(const std::string& utf8) {
  if (!console_output()) {
    write_bytes(utf8);
    return;
  }
  const int size = static_cast<int>(utf8.size());
  const int n = utf8.empty() ? 0 : MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(n > 0 ? n : 0), u'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, reinterpret_cast<wchar_t*>(&wide[0]), n);
  write_console(wide);
}

// The console takes wide characters, and a redirected output the bytes.
bool utf8_terminal_output() { return false; }

bool utf8_text_output() { return false; }

bool standard_output_failed() { return output_failed; }

void closed_output_fails_writes() {}
