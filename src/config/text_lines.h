// Reading the simulator's text files: CR bytes are dropped wherever they
// stand, LF ends a line, a byte 0x1A ends the text. Reading goes in fixed
// blocks, so memory stays the same whatever the size of the file.
#pragma once

#include <cstddef>
#include <fstream>
#include <ostream>
#include <string>

struct text_reader {
  std::ifstream in;
  char block[1 << 16];
  std::size_t pos = 0, len = 0;
  std::size_t stop = 0;  // the first 0x1A in the block, or len
  bool ended = false;    // end of file, a 0x1A, or a failed stream
};

// A stream whose open failed reads as an empty text.
void open_text(text_reader& r, const char* name);

// Reads the next block into r; false at the end of the text.
bool next_block(text_reader& r);

// The next character of the text, or -1 at its end.
inline int next_char(text_reader& r) {
  for (;;) {
    if (r.pos == r.len && !next_block(r)) return -1;
    const char c = r.block[r.pos];
    if (c == '\x1A') {
      r.ended = true;
      r.pos = r.len = r.stop = 0;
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

// A pattern for the start of a piece: '?' stands for any character, every
// other character for itself (neither CR nor LF; one at least), and a piece
// matches when it is at least as long as the pattern (at most piece_size).
//
// The next piece that matches pattern, passing over all others: the pieces
// next_piece would give, filtered. The search jumps from one occurrence of
// the pattern's first fixed character to the next and mostly tells it by the
// bytes right behind, so a scan for a rare character runs at about the speed
// of the reading.
bool next_piece_like(text_reader& r, const char* pattern, std::string& piece);

// The last piece of the rest of the text that matches pattern; false, with
// piece unchanged, when none does. Only the last match of each block is read.
bool last_piece_like(text_reader& r, const char* pattern, std::string& piece);

// Writes the rest of the text to out line by line, every line ending in
// CR LF, the last one too.
void copy_lines(text_reader& r, std::ostream& out);
