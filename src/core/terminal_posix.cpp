// The terminal elsewhere: the bytes, converted on a UTF-8 terminal.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "encodings/cp1252.h"
#include "terminal.h"

namespace {

bool output_failed = false;

// The bytes in as few writes as it takes: stdio would cut the text into
// lines on a terminal.
void write_bytes(const std::string& bytes) {
  // write may take only part of the bytes, so done counts what has gone and the next call starts
  // there.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    // A signal came before any byte was written: the same rest is tried again.
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as a failure too, or the loop could repeat without getting on.
    if (n <= 0) {
      output_failed = true;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

bool utf8_terminal(int fd) {
  return isatty(fd) == 1 &&
         utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace

bool utf8_terminal_output() {
  // Settled at the first call; a later change of the environment has no effect.
  static const bool yes = utf8_terminal(STDOUT_FILENO);
  return yes;
}

bool utf8_text_output() {
  static const bool yes =
      utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  return yes;
}

bool terminal_output() { return isatty(STDOUT_FILENO) == 1; }

bool terminal_input() {
  static const bool yes = utf8_terminal(STDIN_FILENO);
  return yes;
}

std::istream& standard_input() { return std::cin; }

bool read_terminal_line(std::string& line) {
  std::string typed;
  if (!std::getline(std::cin, typed)) return false;
  // getline removes only the LF, so a CR before it would otherwise stay in the text.
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  line = utf8_to_cp1252(typed);
  return true;
}

void write_standard_output(const std::string& text) {
  write_bytes(utf8_terminal_output() ? cp1252_to_utf8(text) : text);
}

void write_utf8_output(const std::string& utf8) { write_bytes(utf8); }

bool standard_output_failed() { return output_failed; }

// With SIGPIPE ignored, write returns -1 on a closed pipe, and write_bytes records that in
// output_failed.
void closed_output_fails_writes() { ::signal(SIGPIPE, SIG_IGN); }
