// How the readable report meets the console. Its texts are Windows-1252, as
// the files are (the degree sign is the byte 0xB0), converted to UTF-8 when
// the report is written in UTF-8 (a UTF-8 locale on Linux, terminal or
// pipe). File names are the file system's own bytes and are never converted
// on Linux.
#pragma once

#include <string>

// A console report under construction: texts of the files and of the program
// (Windows-1252) go through the console rule, file names as they are.
struct console_text {
  bool utf8 = false;
  std::string out;

  console_text& text(const std::string& cp1252);
  console_text& raw(const std::string& bytes);
};
