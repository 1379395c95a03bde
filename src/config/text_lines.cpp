#include "config/text_lines.h"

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
  const void* eot = std::memchr(r.block, '\x1A', r.len);
  if (eot != nullptr) {
    r.len = static_cast<std::size_t>(static_cast<const char*>(eot) - r.block);
    r.ended = true;
  }
  r.clean = -1;
  return r.len > 0;
}

}  // namespace

bool block_is_clean(text_reader& r) {
  // A CR elsewhere than before a LF sends the block's lines the slow way. (A
  // CR that ends the block belongs to a line that goes on in the next one,
  // which takes the slow way anyway.) No early exit, so that the compiler can
  // vectorise the loop.
  unsigned char odd = 0;
  for (std::size_t k = 0; k + 1 < r.len; ++k)
    odd |= static_cast<unsigned char>((r.block[k] == '\r') & (r.block[k + 1] != '\n'));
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
      // A last line without a line end; CRs alone make none.
      line = r.carried;
      return carrying && !r.carried.empty();
    }
    const char* const b = r.block + r.pos;
    const std::size_t n = r.len - r.pos;
    const char* const lf = static_cast<const char*>(std::memchr(b, '\n', n));
    if (lf != nullptr && !carrying && clean_block(r)) return next_line(r, line);
    const std::size_t end = lf != nullptr ? static_cast<std::size_t>(lf - b) : n;
    for (std::size_t k = 0; k < end;) {
      const void* cr = std::memchr(b + k, '\r', end - k);
      const std::size_t stop =
          cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - b) : end;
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
