#include "console.h"

#include <cstring>
#include <sstream>

#include "encodings/cp1252.h"
#include "terminal.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The next byte of the input, or -1 at its end.
int next_byte(console_in& con) {
  if (!con.ahead.empty()) {
    const unsigned char c = static_cast<unsigned char>(con.ahead.front());
    con.ahead.erase(0, 1);
    return c;
  }
  const std::istream::int_type c = con.in->get();
  return c == std::istream::traits_type::eof() ? -1 : static_cast<int>(c);
}

// Reads the first bytes and keeps a byte-order mark out of the lines; bytes
// that turn out to be no mark wait in ahead for the first line.
input_form byte_order_mark(console_in& con) {
  const int first = next_byte(con);
  if (first < 0) return input_form::bytes;
  std::string seen(1, static_cast<char>(first));
  const auto is_mark = [&](const char* mark) {
    while (seen.size() < std::strlen(mark) && seen == std::string(mark, seen.size())) {
      const int c = next_byte(con);
      if (c < 0) break;
      seen += static_cast<char>(c);
    }
    return seen == mark;
  };
  input_form form = input_form::bytes;
  if (is_mark("\xEF\xBB\xBF"))
    form = input_form::utf8;
  else if (is_mark("\xFF\xFE"))
    form = input_form::utf16le;
  else if (is_mark("\xFE\xFF"))
    form = input_form::utf16be;
  else
    con.ahead = seen;
  return form;
}

// One line of bytes up to its LF, which is not kept. A last line without a
// line end counts.
bool byte_line(console_in& con, std::string& line) {
  bool any = false;
  while (!con.ahead.empty()) {
    const char c = con.ahead.front();
    con.ahead.erase(0, 1);
    any = true;
    if (c == '\n') return true;
    line += c;
  }
  std::string rest;
  if (std::getline(*con.in, rest)) {
    line += rest;
    return true;
  }
  return any;
}

// One UTF-16 line as bytes, up to its line feed unit, which is not kept. A
// lone byte at the end stays, for the conversion to mark it.
bool utf16_line(console_in& con, bool big_endian, std::string& bytes) {
  bool any = false;
  for (;;) {
    const int a = next_byte(con);
    if (a < 0) return any;
    any = true;
    const int b = next_byte(con);
    if (b < 0) {
      bytes += static_cast<char>(a);
      return true;
    }
    if ((big_endian ? a : b) == 0 && (big_endian ? b : a) == '\n') return true;
    bytes += static_cast<char>(a);
    bytes += static_cast<char>(b);
  }
}

// One line of input that is no console, in Windows-1252.
bool input_line(console_in& con, std::string& line) {
  if (con.form == input_form::unknown) con.form = byte_order_mark(con);
  if (con.form == input_form::utf16le || con.form == input_form::utf16be) {
    std::string bytes;
    if (!utf16_line(con, con.form == input_form::utf16be, bytes)) return false;
    std::u16string text = utf16_from_bytes(bytes, con.form == input_form::utf16be);
    if (!text.empty() && text.back() == u'\r') text.pop_back();
    line = utf16_to_cp1252(text);
    return true;
  }
  if (!byte_line(con, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (con.form == input_form::utf8) line = utf8_to_cp1252(line);
  return true;
}

// Reads one line; a CR right before its LF belongs to the line end. The
// user sees every prompt before the program waits.
bool read_raw_line(console_in& con, std::string& line) {
  flush_console();
  line.clear();
  if (con.terminal) return read_terminal_line(line);
  return input_line(con, line);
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

bool word_answer(const char* prompt, std::string& word) {
  console_out() << prompt;
  return next_word(console(), word);
}

bool line_answer(const char* prompt, std::string& line) {
  console_out() << prompt;
  return next_line(console(), line);
}
