#include "console.h"

#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads one line from the stream; a CR right before its LF belongs to the
// line end.
bool read_raw_line(std::istream& in, std::string& line) {
  line.clear();
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::istream& standard_in() {
#ifdef _WIN32
  // Line ends are ours to read, the same on every platform.
  static const bool binary = _setmode(_fileno(stdin), _O_BINARY) != -1;
  static_cast<void>(binary);
#endif
  return std::cin;
}

console_in& input() {
  static console_in con{&standard_in(), {}, 0};
  return con;
}

std::ostream*& output() {
  static std::ostream* out = &std::cout;
  return out;
}

}  // namespace

bool next_word(console_in& con, std::string& word) {
  for (;;) {
    while (con.pos < con.pending.size() && is_blank(con.pending[con.pos])) ++con.pos;
    if (con.pos < con.pending.size()) break;
    con.pos = 0;
    if (!read_raw_line(*con.in, con.pending)) {
      con.pending.clear();
      return false;
    }
  }
  const std::size_t start = con.pos;
  while (con.pos < con.pending.size() && !is_blank(con.pending[con.pos])) ++con.pos;
  word.assign(con.pending, start, con.pos - start);
  return true;
}

bool next_line(console_in& con, std::string& line) { return read_raw_line(*con.in, line); }

console_in& console() { return input(); }

std::ostream& console_out() { return *output(); }

void use_console(std::istream* in, std::ostream* out) {
  input() = console_in{in != nullptr ? in : &standard_in(), {}, 0};
  output() = out != nullptr ? out : &std::cout;
}

std::string word_answer(const char* prompt) {
  console_out() << prompt;
  std::string word;
  if (!next_word(console(), word)) end_of_input();
  return word;
}

std::string line_answer(const char* prompt) {
  console_out() << prompt;
  std::string line;
  if (!next_line(console(), line)) end_of_input();
  return line;
}

[[noreturn]] void end_run(const char* message) {
  console_out() << message;
  console_out().flush();
  std::exit(1);
}

[[noreturn]] void end_of_input() { end_run("\nEnd of input - Program terminated !\n"); }
