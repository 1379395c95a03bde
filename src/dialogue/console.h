// The console as the dialogue sees it: a stream of words for word answers,
// whole new lines for line answers, and the one way a run ends early.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Console input. A word answer takes the next word of the current line and
// leaves the rest of that line pending for later word prompts; a line answer
// takes the next line that was typed after the pending one.
struct console_in {
  std::istream* in;
  std::string pending;  // rest of the line that the last word came from
  std::size_t pos = 0;  // first character of pending not yet taken
};

// The next word: blanks, tabs and line ends (LF or CR LF) separate words;
// empty lines are skipped. False when the input ends first.
bool next_word(console_in& con, std::string& word);

// The next whole line without its line end, blanks and all. A last line
// without a line end counts. False when no more input follows.
bool next_line(console_in& con, std::string& line);

// The process's own console.
console_in& console();

// Writes message to the console and ends the process with exit status 1.
[[noreturn]] void end_run(const char* message);

// The end of a run whose input ended before an answer.
[[noreturn]] void end_of_input();
