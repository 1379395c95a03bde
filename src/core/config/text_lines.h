// Reading the simulator's list of areas: CR bytes and 0x1A bytes are dropped
// wherever they stand, and LF ends a line. A 0x1A (the end of the text to
// DOS-era editors) ends nothing here, so that an area behind one is seen.
//
// The file is read in fixed blocks, so memory stays the same whatever its
// size. Each line is found with one search for its LF in the block and, in
// the usual block whose CRs all stand right before a LF, handed out where it
// lies; a line that crosses a block boundary or holds a CR elsewhere is put
// together in a string of its own.
#pragma once

#include <cstddef>
#include <cstring>
#include <istream>
#include <string>
#include <string_view>

#include "file_io.h"

struct text_reader {
  os_file file;              // the file, when opened by name
  std::istream in{nullptr};  // otherwise a text of open_text's other form
  os_file* copy = nullptr;   // receives every byte read, CR and 0x1A included
  char block[1 << 16];
  std::size_t pos = 0, len = 0;  // the text of the block not yet read
  int clean = 1;                 // see clean_block: 1 yes, 0 no, -1 not looked at yet
  bool ended = false;            // no block follows: end of file, a failure
  bool failed = false;           // a read error, or a file that could not be opened
  bool copy_failed = false;      // a write to copy failed
  std::string carried;           // the line put together the slow way
  unsigned long blocks = 0;      // blocks read so far
  char last = 0;                 // the last byte read, 0 before any
};

// Opens a regular file. One that cannot be opened reads as an empty text
// with failed set.
void open_text(text_reader& r, const char* name);

// Reads the text from source instead, which must last as long as r reads. A
// source that fails (badbit) sets failed.
void open_text(text_reader& r, std::streambuf& source);

// Reads the rest of the file after a scan that stopped early, so that r.copy
// receives every byte. False on a read error.
bool read_to_end(text_reader& r);

// Whether every CR of the block stands right before a LF and no 0x1A is in
// it; looked at once per block, on the first call.
bool block_is_clean(text_reader& r);
inline bool clean_block(text_reader& r) {
  return r.clean > 0 || (r.clean < 0 && block_is_clean(r));
}

// next_line for a line that is not a whole line of a clean block.
bool next_line_carried(text_reader& r, std::string_view& line);

// The next line without its line end, CRs and 0x1As; a last line without a
// line end counts. line stays valid up to the next call. False at the end of
// the text, and when reading fails (r.failed).
inline bool next_line(text_reader& r, std::string_view& line) {
  if (clean_block(r)) {
    const char* const b = r.block + r.pos;
    const void* const lf = std::memchr(b, '\n', r.len - r.pos);
    if (lf != nullptr) {
      const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - b);
      r.pos += end + 1;
      line = std::string_view(b, end > 0 && b[end - 1] == '\r' ? end - 1 : end);
      return true;
    }
  }
  return next_line_carried(r, line);
}

// Lines are read in pieces of at most this many characters.
inline constexpr std::size_t piece_size = 78;

// What makes a line worth a look to scan_lines: up to three of its
// characters, each at its place (the first at 0) and with the bit 0x20 set,
// so that ASCII letters match in either case ('[' stands as '{').
struct line_pattern {
  std::size_t n;
  std::size_t at[3];
  char c[3];
};
inline constexpr std::size_t max_patterns = 4;

struct line_starts {
  const line_pattern* patterns;
  std::size_t n;
};

// Called with a piece; false stops the scan.
using line_visitor = bool (*)(void* context, std::string_view piece);

// Hands visit the pieces of the rest of the text (see for_each_piece) that
// can matter to a scan for lines that match a pattern: every piece of a line
// that matches one, every piece of a line longer than piece_size,
// and the pieces of the lines that are not read block by block (those that
// cross a block boundary or stand in a block with a 0x1A or a CR elsewhere than before
// a LF). Most lines are passed over 64 bytes at a time. False when visit
// stopped the scan.
bool scan_lines(text_reader& r, const line_starts& starts, line_visitor visit, void* context);

// Whether a piece of one of the whole lines at the end of the file (its
// last block or two) passes is. A quick
// answer for a list that ends with what is looked for, as the area this
// program appends does: the file is read once, with no look at its lines
// before the end. False when no such piece is there, and when the file
// cannot be read; a reading line by line then tells which.
bool ends_with_piece(const char* name, bool (*is)(std::string_view piece));

// Calls f with each piece of line, in order: the first 78 characters, the
// next 78 and so on, the last piece holding the rest; an empty line is one
// empty piece. f returns false to stop; so does for_each_piece.
template <class F>
bool for_each_piece(std::string_view line, F f) {
  if (line.empty()) return f(line);
  for (std::size_t k = 0; k < line.size(); k += piece_size)
    if (!f(line.substr(k, piece_size))) return false;
  return true;
}
