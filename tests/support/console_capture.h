// The console replaced for one test: answers from a string, text into one.
#pragma once

#include <sstream>
#include <string>

#include "console.h"

class console_capture {
 public:
  explicit console_capture(const std::string& input = "") : in_(input) { use_console(&in_, &out_); }
  ~console_capture() { use_console(nullptr, nullptr); }
  console_capture(const console_capture&) = delete;
  console_capture& operator=(const console_capture&) = delete;

  // What the program wrote to the console since the start.
  std::string text() const { return out_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
};
