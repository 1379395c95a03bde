#include "config/text_lines.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Fills the block with the next bytes of the file or source, and hands
// them to r.copy; false at the end or on a failure.
bool read_block(text_reader& r) {
  r.pos = r.len = 0;
  if (r.file.is_open()) {
    const long got = r.file.read(r.block, sizeof r.block);
    if (got < 0) r.failed = true;
    if (got <= 0) return false;
    r.len = static_cast<std::size_t>(got);
  } else {
    r.in.read(r.block, sizeof r.block);
    r.len = static_cast<std::size_t>(r.in.gcount());
    if (r.in.bad()) r.failed = true;
    if (r.len == 0 || r.failed) return false;
  }
  ++r.blocks;
  r.last = r.block[r.len - 1];
  if (r.copy != nullptr && !r.copy_failed && !r.copy->write_all(r.block, r.len))
    r.copy_failed = true;
  return true;
}

// Reads the next block; false when there is no more text.
bool next_block(text_reader& r) {
  if (r.ended) return false;
  if (!read_block(r)) {
    r.ended = true;
    return false;
  }
  r.clean = -1;
  return true;
}

}  // namespace

bool block_is_clean(text_reader& r) {
  // A CR elsewhere than before a LF, or a 0x1A anywhere, sends the block's
  // lines the slow way. (A CR that ends the block belongs to a line that goes
  // on in the next one, which takes the slow way anyway.) No early exit, so
  // that the compiler can vectorise the loop.
  unsigned char odd = 0;
  for (std::size_t k = 0; k + 1 < r.len; ++k)
    odd |= static_cast<unsigned char>(((r.block[k] == '\r') & (r.block[k + 1] != '\n')) |
                                      (r.block[k] == '\x1A'));
  if (r.len > 0) odd |= static_cast<unsigned char>(r.block[r.len - 1] == '\x1A');
  r.clean = odd == 0 ? 1 : 0;
  return odd == 0;
}

void open_text(text_reader& r, const char* name) {
  r.file = os_file::open_read(name);
  r.in.rdbuf(nullptr);
  r.pos = r.len = 0;
  r.clean = 1;
  r.failed = r.ended = !r.file.is_open();
}

void open_text(text_reader& r, std::streambuf& source) {
  r.file.close();
  r.in.rdbuf(&source);
  r.pos = r.len = 0;
  r.clean = 1;
  r.failed = r.ended = false;
}

bool read_to_end(text_reader& r) {
  while (!r.failed && read_block(r)) {
  }
  r.pos = r.len = 0;
  r.ended = true;
  return !r.failed;
}

bool next_line_carried(text_reader& r, std::string_view& line) {
  r.carried.clear();
  bool carrying = false;
  for (;;) {
    if (r.pos == r.len && !next_block(r)) {
      // A last line without a line end; CRs and 0x1As alone make none.
      line = r.carried;
      return carrying && !r.carried.empty();
    }
    const char* const b = r.block + r.pos;
    const std::size_t n = r.len - r.pos;
    const char* const lf = static_cast<const char*>(std::memchr(b, '\n', n));
    if (lf != nullptr && !carrying && clean_block(r)) return next_line(r, line);
    const std::size_t end = lf != nullptr ? static_cast<std::size_t>(lf - b) : n;
    for (std::size_t k = 0; k < end;) {
      std::size_t stop = k;
      while (stop < end && b[stop] != '\r' && b[stop] != '\x1A') ++stop;
      r.carried.append(b + k, stop - k);
      k = stop + 1;
    }
    r.pos += lf != nullptr ? end + 1 : n;
    carrying = true;
    if (lf != nullptr) {
      line = r.carried;
      return true;
    }
  }
}

namespace {

// The first characters of the patterns, ready for the comparisons of
// masks_of.
struct pattern_set {
#ifdef __SSE2__
  __m128i first[max_patterns];
#else
  char first[max_patterns];
#endif
  std::size_t n = 0;
};

pattern_set pattern_set_of(const line_starts& starts) {
  pattern_set p;
  for (std::size_t j = 0; j < starts.n && j < max_patterns; ++j, ++p.n) {
#ifdef __SSE2__
    p.first[j] = _mm_set1_epi8(starts.patterns[j].c[0]);
#else
    p.first[j] = starts.patterns[j].c[0];
#endif
  }
  return p;
}

// Bit i stands for the byte at + i: lf, a LF there; wanted, the first
// character of a pattern. Reads at[0] to at[63].
struct chunk_masks {
  std::uint64_t lf = 0, wanted = 0;
};

chunk_masks masks_of(const char* at, const pattern_set& p) {
  chunk_masks m;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n'), case_bit = _mm_set1_epi8(0x20);
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    const __m128i first = _mm_or_si128(v, case_bit);
    __m128i any = _mm_cmpeq_epi8(first, p.first[0]);
    for (std::size_t j = 1; j < p.n; ++j)
      any = _mm_or_si128(any, _mm_cmpeq_epi8(first, p.first[j]));
    const auto shift = static_cast<unsigned>(16 * k);
    m.lf |=
        static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
        << shift;
    m.wanted |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(any))) << shift;
  }
#else
  for (unsigned i = 0; i < 64; ++i) {
    const char first = static_cast<char>(at[i] | 0x20);
    bool any = false;
    for (std::size_t j = 0; j < p.n; ++j) any = any || first == p.first[j];
    m.lf |= static_cast<std::uint64_t>(at[i] == '\n') << i;
    m.wanted |= static_cast<std::uint64_t>(any) << i;
  }
#endif
  return m;
}

// Whether the line at from (up to end) may match one of the patterns; a
// check beyond end counts as a match.
bool may_match(const char* from, const char* end, const line_starts& starts) {
  for (std::size_t j = 0; j < starts.n; ++j) {
    const line_pattern& p = starts.patterns[j];
    bool all = true;
    for (std::size_t c = 1; c < p.n && all; ++c)
      all = from + p.at[c] >= end || static_cast<char>(from[p.at[c]] | 0x20) == p.c[c];
    if (all && static_cast<char>(from[0] | 0x20) == p.c[0]) return true;
  }
  return false;
}

}  // namespace

bool scan_lines(text_reader& r, const line_starts& starts, line_visitor visit, void* context) {
  const pattern_set patterns = pattern_set_of(starts);
  for (;;) {
    // A clean block is looked at 64 bytes at a time for the starts of the
    // lines that count, and the long lines; every line that crosses into the
    // next block, that is long, or that stands in a block with a lone CR, goes
    // through next_line.
    if (r.pos < r.len && clean_block(r)) {
      const char* const b = r.block;
      std::size_t start = r.pos;  // the line that the chunk goes on with
      std::uint64_t carry = 1;    // the chunk's first byte begins a line
      std::size_t q = start;
      for (; q + 64 <= r.len; q += 64) {
        const chunk_masks m = masks_of(b + q, patterns);
        const std::size_t first_lf =
            m.lf != 0 ? q + static_cast<std::size_t>(__builtin_ctzll(m.lf)) : q + 64;
        if (first_lf - start > piece_size + 1) break;  // a long line
        bool long_hit = false;
        for (std::uint64_t hits = ((m.lf << 1) | carry) & m.wanted; hits != 0; hits &= hits - 1) {
          const std::size_t h = q + static_cast<std::size_t>(__builtin_ctzll(hits));
          if (!may_match(b + h, b + r.len, starts)) continue;
          const std::uint64_t after = m.lf >> (h - q);
          std::size_t end;
          if (after != 0) {
            end = h + static_cast<std::size_t>(__builtin_ctzll(after));
          } else {
            const void* lf =
                std::memchr(b + q + 64, '\n', std::min(r.len - (q + 64), piece_size + 2));
            if (lf == nullptr) {
              start = h, long_hit = true;
              break;
            }
            end = static_cast<std::size_t>(static_cast<const char*>(lf) - b);
          }
          const std::size_t n = end > h && b[end - 1] == '\r' ? end - 1 - h : end - h;
          if (n > piece_size) {
            start = h, long_hit = true;
            break;
          }
          if (!visit(context, std::string_view(b + h, n))) {
            r.pos = end + 1;
            return false;
          }
          start = end + 1;
        }
        if (long_hit) break;
        if (start > q + 64) {
          // A hit's line ran on past the chunk: go on after it.
          q = start - 64;
          carry = 1;
          continue;
        }
        carry = m.lf >> 63;
        if (m.lf != 0) start = q + 64 - static_cast<std::size_t>(__builtin_clzll(m.lf));
      }
      r.pos = start;
    }
    std::string_view line;
    if (!next_line(r, line)) return true;
    if (!for_each_piece(line, [&](std::string_view piece) { return visit(context, piece); }))
      return false;
  }
}

bool ends_with_piece(const char* name, bool (*is)(std::string_view piece)) {
  os_file f = os_file::open_read(name);
  if (!f.is_open()) return false;
  // Two blocks in turn, so that the one before a short last read stays.
  constexpr std::size_t size = sizeof(text_reader::block);
  const std::unique_ptr<char[]> blocks(new char[2 * size]);
  std::size_t len[2] = {0, 0}, total = 0;
  int last = 1;
  for (;;) {
    char* const b = blocks.get() + (1 - last) * size;
    const long got = f.read(b, size);
    if (got < 0) return false;
    if (got == 0) break;
    const auto n = static_cast<std::size_t>(got);
    last = 1 - last;
    len[last] = n;
    total += n;
  }
  std::string tail(blocks.get() + (1 - last) * size, len[1 - last]);
  tail.append(blocks.get() + last * size, len[last]);
  // Whole lines only: from the first line end of the tail on, or from its
  // start when that is the start of the file.
  std::size_t from = 0;
  if (tail.size() < total) {
    from = tail.find('\n');
    if (from == std::string::npos) return false;
    ++from;
  }
  for (std::size_t end; (end = tail.find('\n', from)) != std::string::npos; from = end + 1) {
    std::string line = tail.substr(from, end - from);
    line.erase(
        std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\x1A'; }),
        line.end());
    if (!for_each_piece(line, [is](std::string_view piece) { return !is(piece); })) return true;
  }
  return false;
}
