/*
 * Strips carriage returns and 0x1A bytes from a text, and cuts text into lines of at most 78
 * characters.
 */
#include "support/plain_text.h"

std::string plain_text(const std::string& file) {
  std::string text;
  for (char c : file) {
    if (c != '\r' && c != '\x1A') text += c;
  }
  return text;
}

std::vector<std::string> plain_pieces(const std::string& text) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    const std::string line = text.substr(start, lf - start);
    // The loop below adds nothing for an empty line, so it is kept here.
    if (line.empty()) pieces.push_back(line);
    // 200 characters become pieces of 78, 78 and 44.
    for (std::size_t k = 0; k < line.size(); k += 78) pieces.push_back(line.substr(k, 78));
    start = lf + 1;
  }
  return pieces;
}
