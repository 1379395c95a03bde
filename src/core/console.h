// The console: the one place where the program meets its user. Answers come
// in as words and whole lines and text goes out through one stream.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

// Console input. A word answer takes the next word of the current line and
// leaves the rest of that line pending for later word prompts; a line answer
// takes the next line that was typed after the pending one.
//
// Input that is no console is read as bytes, unless it begins with a
// byte-order mark, as Windows editors write one: after EF BB BF its lines are
// UTF-8, after FF FE or FE FF UTF-16 (little- or big-endian), and either is
// converted to Windows-1252 as a UTF-8 terminal's lines are.
enum class input_form { unknown, bytes, utf8, utf16le, utf16be };

struct console_in {
  std::istream* in;
  std::string pending;                    // rest of the line that the last word came from
  std::size_t pos = 0;                    // first character of pending not yet taken
  bool terminal = false;                  // lines come from the user's console, not from in
  input_form form = input_form::unknown;  // found from the first bytes of in
  std::string ahead = {};  // read from in while looking for a mark, not yet in a line
};

// The next word: blanks, tabs and line ends (LF or CR LF) separate words;
// empty lines are skipped. False when the input ends first.
bool next_word(console_in& con, std::string& word);

// The next whole line without its line end, blanks and all. A last line
// without a line end counts. False when no more input follows.
bool next_line(console_in& con, std::string& line);

// The input the program reads its answers from: standard input, unless
// use_console has replaced it.
console_in& console();

// The stream all console text goes to: standard output, unless use_console
// has replaced it. Text for standard output is held until flush_console.
std::ostream& console_out();

// Writes out the console text held so far. It runs before every line of
// input is read, when the run ends early, and at the end of main.
void flush_console();

// Replaces both streams (tests), or with null pointers restores the
// standard ones. Input still pending from the old stream is dropped.
void use_console(std::istream* in, std::ostream* out);

// Writes the prompt and takes the next word, however far ahead it was typed.
// False when the input ends first.
bool word_answer(const char* prompt, std::string& word);

// Writes the prompt and takes the next whole line. False when the input ends
// first.
bool line_answer(const char* prompt, std::string& line);
