// How the console shows the files' characters. The files hold Windows-1252
// (the degree sign is the byte 0xB0). Output to an interactive terminal whose
// locale (LC_ALL, else LC_CTYPE, else LANG) is UTF-8 gets them converted to
// UTF-8; output to a pipe or a file gets the bytes unchanged.
#pragma once

#include <string>

// Whether the process's standard output is such a terminal.
bool stdout_takes_utf8();

// A console report under construction: texts of the files and of the program
// (Windows-1252) go through the console rule, file names as they are.
struct console_text {
  bool utf8 = false;
  std::string out;

  console_text& text(const std::string& cp1252);
  console_text& raw(const std::string& bytes);
};
