#include "dialogue/console.h"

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

console_in& console() {
  static console_in con = [] {
#ifdef _WIN32
    // Line ends are ours to read, the same on every platform.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return console_in{&std::cin, {}, 0};
  }();
  return con;
}

[[noreturn]] void end_run(const char* message) {
  std::cout << message;
  std::cout.flush();
  std::exit(1);
}

[[noreturn]] void end_of_input() { end_run("\nEnd of input - Program terminated !\n"); }
