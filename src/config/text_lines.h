// Reading the simulator's text files: CR bytes are dropped wherever they
// stand, LF ends a line, a byte 0x1A ends the text. Reading goes in fixed
// blocks, so memory stays the same whatever the size of the file.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

struct text_reader {
  std::ifstream in;
  char block[1 << 16];
  std::size_t pos = 0, len = 0;
  bool ended = false;  // end of file, a 0x1A, or a failed stream
};

// A stream whose open failed reads as an empty text.
void open_text(text_reader& r, const char* name);

// The next character of the text, or -1 at its end.
inline int next_char(text_reader& r) {
  for (;;) {
    if (r.pos == r.len) {
      if (r.ended) return -1;
      r.in.read(r.block, sizeof r.block);
      r.len = static_cast<std::size_t>(r.in.gcount());
      r.pos = 0;
      if (r.len == 0) {
        r.ended = true;
        return -1;
      }
    }
    const char c = r.block[r.pos];
    if (c == '\x1A') {
      r.ended = true;
      r.pos = r.len = 0;
      return -1;
    }
    ++r.pos;
    if (c != '\r') return static_cast<unsigned char>(c);
  }
}

// Lines are read in pieces of at most this many characters.
inline constexpr std::size_t piece_size = 78;

// The next line, or the next piece of a longer line; a line of exactly
// piece_size characters is one piece. False at the end of the text.
bool next_piece(text_reader& r, std::string& piece);
