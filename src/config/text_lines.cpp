#include "config/text_lines.h"

namespace {

// Reads the next block; false when there is no more text.
bool next_block(text_reader& r) {
  if (r.ended) return false;
  r.in.read(r.block, sizeof r.block);
  ++r.blocks;
  r.len = static_cast<std::size_t>(r.in.gcount());
  r.pos = 0;
  if (!r.in) r.ended = true;
  const void* eot = std::memchr(r.block, '\x1A', r.len);
  if (eot != nullptr) {
    r.len = static_cast<std::size_t>(static_cast<const char*>(eot) - r.block);
    r.ended = true;
  }
  r.clean = -1;
  return r.len > 0;
}

// The last LF of the block's unread text, or nullptr.
const char* last_lf(const text_reader& r) {
  for (std::size_t k = r.len; k > r.pos; --k)
    if (r.block[k - 1] == '\n') return r.block + k - 1;
  return nullptr;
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
  const bool opened = r.file.open(name, std::ios::in | std::ios::binary) != nullptr;
  r.in.rdbuf(&r.file);
  r.pos = r.len = 0;
  r.clean = 1;
  r.ended = !opened;
}

void open_text(text_reader& r, std::streambuf& source) {
  r.in.rdbuf(&source);
  r.pos = r.len = 0;
  r.clean = 1;
  r.ended = false;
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

void copy_lines(text_reader& r, std::ostream& out) {
  std::string buffer;  // lines gathered so that the stream gets large writes
  const auto flush = [&] {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
  };
  unsigned long tried = 0;  // the last block looked at as a whole
  for (;;) {
    // The whole lines of the block are already in the backup's form when each
    // CR stands before a LF and each LF after a CR; they are written as they
    // stand. (No early exit, so that the compiler can vectorise the loop.)
    const char* const lf = tried != r.blocks ? last_lf(r) : nullptr;
    tried = r.blocks;
    if (lf != nullptr) {
      const char* const from = r.block + r.pos;
      const auto n = static_cast<std::size_t>(lf - from) + 1;
      unsigned char odd = from[0] == '\n';
      for (std::size_t k = 0; k + 1 < n; ++k)
        odd |= static_cast<unsigned char>((from[k] == '\r') != (from[k + 1] == '\n'));
      if (odd == 0) {
        flush();
        out.write(from, static_cast<std::streamsize>(n));
        r.pos += n;
      }
    }
    std::string_view line;
    if (!next_line(r, line)) break;
    buffer.append(line.data(), line.size());
    buffer += "\r\n";
    if (buffer.size() >= sizeof r.block) flush();
  }
  flush();
}
