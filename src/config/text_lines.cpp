#include "config/text_lines.h"

void open_text(text_reader& r, const char* name) {
  r.in.open(name, std::ios::binary);
  r.pos = r.len = 0;
  r.ended = r.in.fail();
}

bool next_piece(text_reader& r, std::string& piece) {
  piece.clear();
  int c = next_char(r);
  if (c < 0) return false;
  while (c >= 0 && c != '\n') {
    piece += static_cast<char>(c);
    if (piece.size() == piece_size) {
      // A line end right behind a full piece belongs to it; any other
      // character, just taken from the block, goes back to the next piece.
      c = next_char(r);
      if (c >= 0 && c != '\n') --r.pos;
      return true;
    }
    c = next_char(r);
  }
  return true;
}
