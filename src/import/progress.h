// The progress line of a writing run on a terminal: how many of the
// selected stations are written and how many refused so far. It stands on a
// line of its own: any other line is shown with it taken away first and
// drawn again after, and it is gone before the summary.
#pragma once

#include <ostream>
#include <string>

#include "import/planned.h"

class progress_line {
 public:
  // write_text takes what goes to standard output; shown: whether the line
  // is shown at all (a terminal, a run that writes).
  progress_line(void (*write_text)(const std::string&), const counts& c, bool shown);

  // The line drawn anew with the counts as they are now.
  void show();

  // The line taken away: the cursor at the start of an empty line.
  void clear();

  // A line for the error stream (a refusal, a failure), or text for standard
  // output, in the line's place.
  void report(std::ostream& err, const std::string& line);
  void print(const std::string& text);

 private:
  void (*write_text_)(const std::string&);
  const counts& c_;
  bool shown_;
  std::size_t width_ = 0;  // of the line on the screen; 0 when none is there
};
