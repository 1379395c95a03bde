#include "console.h"

#include <cstdlib>
#include <sstream>

#include "terminal.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads one line; a CR right before its LF belongs to the line end. The
// user sees every prompt before the program waits.
bool read_raw_line(console_in& con, std::string& line) {
  flush_console();
  line.clear();
  if (con.terminal) return read_terminal_line(line);
  if (!std::getline(*con.in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

console_in standard_console() {
  const bool terminal = terminal_input();
  return console_in{terminal ? nullptr : &standard_input(), {}, 0, terminal};
}

console_in& input() {
  static console_in con = standard_console();
  return con;
}

// The replacing stream, or null for standard output.
std::ostream*& output() {
  static std::ostream* out = nullptr;
  return out;
}

// Text for standard output not yet written.
std::ostringstream& held() {
  static std::ostringstream text;
  return text;
}

}  // namespace

bool next_word(console_in& con, std::string& word) {
  for (;;) {
    while (con.pos < con.pending.size() && is_blank(con.pending[con.pos])) ++con.pos;
    if (con.pos < con.pending.size()) break;
    con.pos = 0;
    if (!read_raw_line(con, con.pending)) {
      con.pending.clear();
      return false;
    }
  }
  const std::size_t start = con.pos;
  while (con.pos < con.pending.size() && !is_blank(con.pending[con.pos])) ++con.pos;
  word.assign(con.pending, start, con.pos - start);
  return true;
}

bool next_line(console_in& con, std::string& line) { return read_raw_line(con, line); }

console_in& console() { return input(); }

std::ostream& console_out() { return output() != nullptr ? *output() : held(); }

void flush_console() {
  if (output() != nullptr) {
    output()->flush();
    return;
  }
  const std::string text = held().str();
  if (text.empty()) return;
  held().str({});
  write_standard_output(text);
}

void use_console(std::istream* in, std::ostream* out) {
  flush_console();
  input() = in != nullptr ? console_in{in, {}, 0, false} : standard_console();
  output() = out;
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
  flush_console();
  std::exit(1);
}

[[noreturn]] void terminate_run(const char* reason) {
  console_out() << reason;
  end_run(" - Program terminated ! \n");
}

[[noreturn]] void end_of_input() { end_run("\nEnd of input - Program terminated !\n"); }
