/*
 * Draws the count line over itself with carriage returns; width_ remembers how much of the screen
 * line is filled, so that clear() can blank it and does nothing when no line was drawn.
 */
#include "import/progress.h"

progress_line::progress_line(void (*write_text)(const std::string&), const counts& c, bool shown)
    : write_text_(write_text), c_(c), shown_(shown) {}

void progress_line::show() {
  if (!shown_) return;
  const std::string text = "Writing " + std::to_string(c_.selected) +
                           " stations: " + std::to_string(c_.done) + " written, " +
                           std::to_string(c_.refused) + " refused";
  // Blanks over what is left of a longer line drawn before.
  const std::size_t rest = width_ > text.size() ? width_ - text.size() : 0;
  write_text_("\r" + text + std::string(rest, ' '));
  // The blanks count too: 38 characters drawn over 40 leave width_ at 40.
  width_ = text.size() + rest;
}

void progress_line::clear() {
  if (width_ == 0) return;
  write_text_("\r" + std::string(width_, ' ') + "\r");
  width_ = 0;
}

void progress_line::report(std::ostream& err, const std::string& line) {
  clear();
  err << line;
  // Flushed before the redraw, so that the two streams keep their order.
  err.flush();
  show();
}

void progress_line::print(const std::string& text) {
  if (text.empty()) return;
  clear();
  write_text_(text);
  show();
}
