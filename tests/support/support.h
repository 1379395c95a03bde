// Helpers shared by the tests.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "text.h"

// Enters a fresh folder laid out like a simulator's, with scenedb/scenery/,
// and returns to the previous working directory when it ends.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

 private:
  std::string previous_, path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// Bytes from..to as rows of 16 led by their file offset, the way the byte
// tables of the scenery format print them: "176: 01 05 00 ...".
std::string hex_rows(const std::string& bytes, std::size_t from, std::size_t to);

// A setting from the environment, or fallback when it is unset or empty.
std::string setting(const char* name, const char* fallback);

// s as one word for the shell.
std::string quoted(const std::string& s);

// s as the name of a parameterised test: every character but a letter or a
// digit becomes '_'.
std::string test_name(std::string s);

// Whether s ends with end.
inline bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// x exactly, in C's hexadecimal notation ("0x1.8p+1").
inline std::string hex_float(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", x);
  return buf;
}

// How often what stands in text, overlaps included.
std::size_t occurrences(const std::string& text, const std::string& what);

// The lines of text, split at LF; a last line without LF is a line too.
std::vector<std::string> split_lines(const std::string& text);

// Every regular file below dir with its bytes and every folder as
// "<folder>", by their paths relative to dir.
std::map<std::string, std::string> folder_tree(const std::filesystem::path& dir);

// A scenery.cfg of at least size bytes: the header, then areas 111, 112, ...
// as the simulator's own list has them, CR LF line ends.
std::string area_list(std::size_t size);

// The answers of an input file (one a line) with the last one, the base name
// of the scenery file, replaced by name.
std::string with_file_name(const std::string& answers, const std::string& name);

// A line diff of two texts: the lines only in want led by "-", those only in
// got by "+", and up to three unchanged lines around each change led by " ".
// Empty when the texts are equal.
std::string line_diff(const std::string& want, const std::string& got);
