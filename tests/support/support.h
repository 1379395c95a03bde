// Helpers shared by the tests.
#pragma once

#include <string>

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
