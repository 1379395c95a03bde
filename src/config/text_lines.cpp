#include "config/text_lines.h"

#include <cstring>

void open_text(text_reader& r, const char* name) {
  r.in.open(name, std::ios::binary);
  r.pos = r.len = r.stop = 0;
  r.ended = r.in.fail();
}

bool next_block(text_reader& r) {
  if (r.ended) return false;
  r.in.read(r.block, sizeof r.block);
  r.len = static_cast<std::size_t>(r.in.gcount());
  r.pos = 0;
  if (r.len == 0) {
    r.ended = true;
    r.stop = 0;
    return false;
  }
  const void* eot = std::memchr(r.block, '\x1A', r.len);
  r.stop = eot ? static_cast<std::size_t>(static_cast<const char*>(eot) - r.block) : r.len;
  return true;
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

namespace {

// The characters from line to i in the block (CRs are none), and where the
// last piece among them begins (i if there are none). line is a line start
// or else the start of a piece, as far as the characters are concerned.
struct counted {
  std::size_t count, last_start;
};

counted count_from(const char* b, std::size_t line, std::size_t i) {
  // Mostly a short line without a CR in it.
  if (i == line) return {0, i};
  if (i - line < piece_size && !std::memchr(b + line, '\r', i - line)) return {i - line, line};
  counted c{0, i};
  for (std::size_t k = line; k < i; ++k) {
    if (b[k] == '\r') continue;
    if (c.count % piece_size == 0) c.last_start = k;
    ++c.count;
  }
  return c;
}

// The last line start between from and to (behind its LF), or from.
std::size_t line_start(const char* b, std::size_t from, std::size_t to) {
  while (to > from && b[to - 1] != '\n') --to;
  return to;
}

// The start of the block's last piece, the one that may go on in the next
// block; r.pos begins a piece.
std::size_t last_piece_start(const text_reader& r) {
  return count_from(r.block, line_start(r.block, r.pos, r.stop), r.stop).last_start;
}

// The piece beginning at start, read as next_piece reads it, when it ends
// within the block's text; next is then where the piece after it begins.
bool read_piece(const text_reader& r, std::size_t start, std::string& piece, std::size_t& next) {
  // Mostly a line ending in CR LF or LF, or a full piece, taken at once.
  const char* const b = r.block;
  const std::size_t limit = start + piece_size < r.stop ? start + piece_size : r.stop;
  std::size_t e = start;
  while (e < limit && b[e] != '\r' && b[e] != '\n') ++e;
  std::size_t lf = e;
  if (lf + 1 < r.stop && b[lf] == '\r') ++lf;
  if (lf < r.stop && b[lf] == '\n') {
    piece.assign(b + start, e - start);
    next = lf + 1;
    return true;
  }
  if (e == start + piece_size && e < r.stop && b[e] != '\r') {
    piece.assign(b + start, piece_size);
    next = e;
    return true;
  }
  piece.clear();
  for (std::size_t k = start; k < r.stop; ++k) {
    const char c = b[k];
    if (c == '\r') continue;
    if (c == '\n') {
      next = k + 1;
      return true;
    }
    if (piece.size() == piece_size) {
      next = k;
      return true;
    }
    piece += c;
  }
  return false;  // it goes on in the next block, or ends at the end of the text
}

bool matches(const std::string& piece, const char* pattern) {
  for (std::size_t k = 0; pattern[k] != '\0'; ++k)
    if (k >= piece.size() || (pattern[k] != '?' && pattern[k] != piece[k])) return false;
  return true;
}

// A pattern's first character that is not '?', where the search starts.
std::size_t first_fixed(const char* pattern) {
  std::size_t at = 0;
  while (pattern[at] == '?') ++at;
  return at;
}

// What the bytes behind a pattern's first fixed character, found at i, say
// of i's line: that it does not go on like the rest of the pattern, that it
// does, or nothing (a CR inside the line, the end of the block's text).
enum class verdict { no, yes, unknown };

verdict goes_on_like(const text_reader& r, std::size_t i, const char* rest) {
  for (std::size_t k = i + 1; *rest != '\0'; ++k, ++rest) {
    if (k >= r.stop) return verdict::unknown;
    const char x = r.block[k];
    if (x == '\n') return verdict::no;
    if (x == '\r') return k + 1 < r.stop && r.block[k + 1] == '\n' ? verdict::no : verdict::unknown;
    if (*rest != '?' && *rest != x) return verdict::no;
  }
  return verdict::yes;
}

// The pieces of the block, from r.pos (which begins one) up to end, that
// match pattern, one after the other. Each c of the pattern's first fixed
// character is looked at on its own: most are told apart by the bytes
// right behind; for the rest the index in its piece is counted back to its
// line start, or to the piece start of the c before, which keeps every look
// back short however long the line.
class matches_in_block {
 public:
  matches_in_block(const text_reader& r, const char* pattern, std::size_t end)
      : r_(r),
        pattern_(pattern),
        at_(first_fixed(pattern)),
        end_(end),
        from_(r.pos),
        piece_(r.pos) {}

  // The start of the next piece that matches, or false. Where the bytes
  // could not tell, the piece is read into scratch and tested; a piece
  // that runs out of the block counts as a match, for next_piece to read.
  bool next(std::size_t& start, std::string& scratch) {
    const char* const b = r_.block;
    while (from_ < end_) {
      const void* hit = std::memchr(b + from_, pattern_[at_], end_ - from_);
      if (hit == nullptr) break;
      const std::size_t i = static_cast<std::size_t>(static_cast<const char*>(hit) - b);
      from_ = i + 1;
      const verdict v = goes_on_like(r_, i, pattern_ + at_ + 1);
      if (v == verdict::no) continue;
      const counted k = count_from(b, line_start(b, piece_, i), i);
      piece_ = k.count % piece_size == 0 ? i : k.last_start;
      if (k.count % piece_size != at_) continue;
      std::size_t after = 0;
      if (v == verdict::unknown && read_piece(r_, piece_, scratch, after) &&
          !matches(scratch, pattern_))
        continue;
      start = piece_;
      return true;
    }
    return false;
  }

 private:
  const text_reader& r_;
  const char* pattern_;
  std::size_t at_, end_;
  std::size_t from_;   // where the search for the next c goes on
  std::size_t piece_;  // a piece start at or before it
};

}  // namespace

bool next_piece_like(text_reader& r, const char* pattern, std::string& piece) {
  for (;;) {
    if (r.pos == r.len && !next_block(r)) return false;
    matches_in_block m(r, pattern, r.stop);
    std::size_t start = 0, after = 0;
    if (m.next(start, piece)) {
      if (read_piece(r, start, piece, after)) {
        r.pos = after;
        return true;
      }
      r.pos = start;
    } else {
      r.pos = last_piece_start(r);
    }
    // The piece that goes on in the next block, or ends at the end of the
    // text, is read the slow way.
    if (!next_piece(r, piece)) return false;
    if (matches(piece, pattern)) return true;
  }
}

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// The last c between from and to, or none. Each chunk is tested whole first,
// in a loop the compiler can vectorise, since most chunks have none.
std::size_t last_of(const char* b, std::size_t from, std::size_t to, char c) {
  constexpr std::size_t chunk = 64;
  while (to > from) {
    const std::size_t a = to - from > chunk ? to - chunk : from;
    unsigned char any = 0;
    for (std::size_t k = a; k < to; ++k) any |= static_cast<unsigned char>(b[k] == c);
    if (any != 0) {
      while (b[--to] != c) {
      }
      return to;
    }
    to = a;
  }
  return none;
}

// The start of the last piece before end that matches pattern, looked for
// from end backwards; none if there is none, or if the counting got out of
// hand (many candidates in a very long line), which the forward search
// handles in one go.
std::size_t last_match_before(const text_reader& r, const char* pattern, std::size_t end,
                              std::string& scratch, bool& gave_up) {
  const char* const b = r.block;
  const std::size_t at = first_fixed(pattern);
  std::size_t budget = end - r.pos + 4096;  // characters to count
  std::size_t line = none;                  // the line start of the c before
  for (std::size_t to = end;;) {
    const std::size_t i = last_of(b, r.pos, to, pattern[at]);
    if (i == none) return none;
    to = i;
    const verdict v = goes_on_like(r, i, pattern + at + 1);
    if (v == verdict::no) continue;
    if (line == none || line > i) line = line_start(b, r.pos, i);
    if (i - line > budget) {
      gave_up = true;
      return none;
    }
    budget -= i - line;
    const counted k = count_from(b, line, i);
    if (k.count % piece_size != at) continue;
    const std::size_t start = k.count % piece_size == 0 ? i : k.last_start;
    std::size_t after = 0;
    if (v == verdict::unknown &&
        !(read_piece(r, start, scratch, after) && matches(scratch, pattern)))
      continue;
    return start;
  }
}

}  // namespace

bool last_piece_like(text_reader& r, const char* pattern, std::string& piece) {
  bool found = false;
  std::string scratch;
  for (;;) {
    if (r.pos == r.len && !next_block(r)) return found;
    // Of the pieces that end in this block only the last match counts, and
    // only that one is read: mostly it is close to the end.
    const std::size_t tail = last_piece_start(r);
    bool gave_up = false;
    std::size_t last = last_match_before(r, pattern, tail, scratch, gave_up);
    if (gave_up) {
      matches_in_block m(r, pattern, tail);
      for (std::size_t start = 0; m.next(start, scratch);) last = start;
    }
    std::size_t after = 0;
    if (last != none && read_piece(r, last, piece, after)) found = true;
    r.pos = tail;
    // The last piece, which may go on in the next block, is read the slow way.
    if (!next_piece(r, scratch)) return found;
    if (matches(scratch, pattern)) {
      piece = scratch;
      found = true;
    }
  }
}

namespace {

// The stretch is written as it stands when each CR in it is followed by a LF
// and each LF preceded by a CR, which is how the simulator's files come.
// (Kept free of early exits so that the compiler can vectorise it.)
bool pairs_match(const char* b, std::size_t n) {
  unsigned char odd = 0;
  for (std::size_t k = 0; k + 1 < n; ++k)
    odd |= static_cast<unsigned char>((b[k] == '\r') != (b[k + 1] == '\n'));
  return odd == 0;
}

}  // namespace

void copy_lines(text_reader& r, std::ostream& out) {
  // Each byte is written for itself, decided by its neighbours only: a CR
  // only before a LF (as the CR of CR LF), a LF after a CR alone, else with
  // a CR in front; other characters as they are. A CR that ends a block
  // waits for the next one.
  constexpr std::size_t chunk = 4096;
  char buffer[2 * chunk];
  char before = 0;       // the byte before the current one, 0 at the start
  bool held_cr = false;  // the CR that ended the last block
  char last = '\n';      // the last character that was not a CR
  for (;;) {
    if (r.pos == r.len && !next_block(r)) break;
    const char* const b = r.block + r.pos;
    const std::size_t n = r.stop - r.pos;
    const bool text_ends = r.stop < r.len;  // a 0x1A
    if (held_cr && n > 0 && b[0] == '\n') out.write("\r", 1);
    held_cr = false;
    std::size_t m = n;
    if (!text_ends && m > 0 && b[m - 1] == '\r') {
      --m;
      held_cr = true;
    }
    const char after_m = m < n ? b[m] : 0;
    std::size_t run = 0;  // bytes from here on are written as they stand
    for (std::size_t a = 0; a < m; a += chunk) {
      const std::size_t e = a + chunk < m ? a + chunk : m;
      const char first_before = a > 0 ? b[a - 1] : before;
      const char last_after = e < m ? b[e] : after_m;
      if (pairs_match(b + a, e - a) && !(b[a] == '\n' && first_before != '\r') &&
          !(b[e - 1] == '\r' && last_after != '\n'))
        continue;
      out.write(b + run, static_cast<std::streamsize>(a - run));
      std::size_t o = 0;
      for (std::size_t k = a; k < e; ++k) {
        const char x = b[k];
        if (x == '\r') {
          if ((k + 1 < e ? b[k + 1] : last_after) == '\n') buffer[o++] = '\r';
        } else if (x == '\n') {
          if ((k > a ? b[k - 1] : first_before) != '\r') buffer[o++] = '\r';
          buffer[o++] = '\n';
        } else {
          buffer[o++] = x;
        }
      }
      out.write(buffer, static_cast<std::streamsize>(o));
      run = e;
    }
    out.write(b + run, static_cast<std::streamsize>(m - run));
    for (std::size_t k = m; k > 0; --k)
      if (b[k - 1] != '\r') {
        last = b[k - 1];
        break;
      }
    if (n > 0) before = b[n - 1];
    if (text_ends) {
      r.ended = true;
      r.pos = r.len = r.stop = 0;
      break;
    }
    r.pos = r.len;
  }
  // The last line gets its line end even when the file had none.
  if (last != '\n') out.write("\r\n", 2);
}
