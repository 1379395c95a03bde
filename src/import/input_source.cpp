/*
 * Delivers an input as restartable bytes, unpacks gzip data on the way and cuts the result into
 * bounded lines. The sources stack: unpacked_source pulls from another byte_source held by
 * reference, and byte_stream pulls from a source into its own buffer. A failure goes up as -1 with
 * its reason, until byte_stream turns it into an end with failed() set. Call rewind() on an
 * unpacked_source before its first read, since only that looks for the gzip mark.
 */
#include "import/input_source.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Bytes of packed data taken from the source at a time.
constexpr std::size_t packed_block = std::size_t{64} << 10;

// A limit in words: "256 MiB".
std::string size_text(std::uint64_t n) {
  const std::uint64_t mib = std::uint64_t{1} << 20;
  return n % mib == 0 ? std::to_string(n / mib) + " MiB" : std::to_string(n) + " bytes";
}

}  // namespace

long text_source::read(char* buffer, std::size_t n) {
  const std::size_t k = std::min(n, text_.size() - pos_);
  std::memcpy(buffer, text_.data() + pos_, k);
  pos_ += k;
  return static_cast<long>(k);
}

bool text_source::rewind() {
  pos_ = 0;
  return true;
}

bool file_source::open(const std::string& path) {
  file_ = os_file::open_read(path);
  if (!file_.is_open()) {
    std::error_code ec;
    const fs::file_status s = fs::status(path, ec);
    // A missing path and a folder are not regular files either, so that test has to come last.
    failure_ = !fs::exists(s)            ? "there is no such file"
               : fs::is_directory(s)     ? "it is a folder"
               : !fs::is_regular_file(s) ? "it is not a regular file"
                                         : "it cannot be opened";
    return false;
  }
  file_identity id;
  if (!file_.identity(id)) {
    failure_ = "it cannot be opened";
    return false;
  }
  return !too_large(id.size);
}

// Sets the failure when size is beyond the limit, with the size the file
// has now (it may have grown since).
bool file_source::too_large(std::uint64_t size) {
  if (size <= limit_) return false;
  file_identity id;
  if (file_.identity(id) && id.size > size) size = id.size;
  failure_ = "it is larger than " + size_text(limit_) + " (" + std::to_string(size) + " bytes)";
  return true;
}

long file_source::read(char* buffer, std::size_t n) {
  const long got = file_.read(buffer, n);
  if (got < 0) {
    failure_ = "a read failed";
    return -1;
  }
  // A file that grows while it is read ends here.
  taken_ += static_cast<std::uint64_t>(got);
  if (too_large(taken_)) return -1;
  return got;
}

bool file_source::rewind() {
  // The count covers one pass; left standing, a second pass over a 200 MiB file would reach 400
  // MiB and fail a 256 MiB limit.
  taken_ = 0;
  if (file_.rewind()) return true;
  failure_ = "a read failed";
  return false;
}

// started is set only after inflateInit2 succeeds, so the destructor never ends a stream that was
// not set up.
struct unpacked_source::inflater {
  z_stream z{};
  bool started = false;
  bool member_ended = false;  // the last gzip member is whole
  ~inflater() {
    if (started) inflateEnd(&z);
  }
};

unpacked_source::unpacked_source(byte_source& in, std::uint64_t limit)
    : in_(in), limit_(limit), z_(std::make_unique<inflater>()) {}

unpacked_source::~unpacked_source() = default;

long unpacked_source::fail(const std::string& why) {
  failure_ = why;
  return -1;
}

bool unpacked_source::rewind() {
  given_ = 0;
  held_.clear();
  held_pos_ = 0;
  in_ended_ = false;
  if (!in_.rewind()) {
    failure_ = in_.failure();
    return false;
  }
  // The first two bytes tell gzip data from plain text.
  held_.resize(packed_block);
  std::size_t got = 0;
  // A read may return a single byte, hence the loop; an input of 0 or 1 bytes leaves it at the end
  // and passes as plain text.
  while (got < 2) {
    const long k = in_.read(held_.data() + got, held_.size() - got);
    if (k < 0) {
      failure_ = in_.failure();
      return false;
    }
    if (k == 0) {
      in_ended_ = true;
      break;
    }
    got += static_cast<std::size_t>(k);
  }
  held_.resize(got);
  // char may be signed, and 0x8B would then compare as -117.
  packed_ = got >= 2 && static_cast<unsigned char>(held_[0]) == 0x1F &&
            static_cast<unsigned char>(held_[1]) == 0x8B;
  z_ = std::make_unique<inflater>();  // the last one's state ends with it
  if (packed_) {
    // 16 + 15: gzip members with the largest window.
    if (inflateInit2(&z_->z, 16 + 15) != Z_OK) {
      failure_ = "it cannot be unpacked";
      return false;
    }
    z_->started = true;
  }
  return true;
}

long unpacked_source::read(char* buffer, std::size_t n) {
  // With no room for output inflate_into would loop without end, as it returns only on bytes made,
  // the end or a failure.
  if (n == 0) return 0;
  if (packed_) return inflate_into(buffer, n);
  if (held_pos_ < held_.size()) {
    const std::size_t k = std::min(n, held_.size() - held_pos_);
    std::memcpy(buffer, held_.data() + held_pos_, k);
    held_pos_ += k;
    return static_cast<long>(k);
  }
  if (in_ended_) return 0;
  const long k = in_.read(buffer, n);
  if (k < 0) return fail(in_.failure());
  return k;
}

long unpacked_source::inflate_into(char* buffer, std::size_t n) {
  z_stream& z = z_->z;
  // The cap keeps the size within zlib's uInt and the returned count within a 32-bit long.
  const std::size_t want = std::min<std::size_t>(n, 1u << 30);
  for (;;) {
    if (held_pos_ == held_.size() && !in_ended_) {
      held_.resize(packed_block);
      const long k = in_.read(held_.data(), held_.size());
      if (k < 0) return fail(in_.failure());
      held_.resize(static_cast<std::size_t>(k));
      held_pos_ = 0;
      in_ended_ = k == 0;
    }
    const std::size_t avail = held_.size() - held_pos_;
    if (avail == 0 && in_ended_) {
      if (!z_->member_ended) return fail("its gzip data ends early");
      return 0;
    }
    // The reset waits until more input is at hand, so a lone member ends above; trailing bytes
    // that are no gzip header fail as damaged.
    if (z_->member_ended) {
      // Another member follows the last one: gzip allows them one after another.
      if (inflateReset(&z) != Z_OK) return fail("its gzip data is damaged");
      z_->member_ended = false;
    }
    z.next_in = reinterpret_cast<Bytef*>(held_.data() + held_pos_);
    z.avail_in = static_cast<uInt>(avail);
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = static_cast<uInt>(want);
    const int r = inflate(&z, Z_NO_FLUSH);
    // avail_in is what zlib left at the tail: 65536 held with 536 left puts held_pos_ at 65000.
    held_pos_ = held_.size() - z.avail_in;
    if (r == Z_STREAM_END) {
      z_->member_ended = true;
    } else if (r != Z_OK && r != Z_BUF_ERROR) {
      return fail("its gzip data is damaged");
    }
    const std::size_t made = want - z.avail_out;
    // A gzip header alone yields no output, and returning 0 for it would look like the end.
    if (made == 0) continue;
    given_ += made;
    // given_ runs on across members, so the limit holds for their sum.
    if (given_ > limit_) return fail("it unpacks to more than " + size_text(limit_));
    return static_cast<long>(made);
  }
}

bool byte_stream::fill() {
  // Called only with the buffer used up, as the read overwrites it; after an end or failure the
  // source is not asked again.
  if (ended_ || failed_) return false;
  const long k = in_.read(buffer_.data(), buffer_.size());
  if (k <= 0) {
    ended_ = true;
    failed_ = k < 0;
    return false;
  }
  pos_ = 0;
  end_ = static_cast<std::size_t>(k);
  return true;
}

void byte_stream::skip(std::string_view prefix) {
  if (pos_ == end_) fill();
  if (end_ - pos_ >= prefix.size() &&
      std::memcmp(buffer_.data() + pos_, prefix.data(), prefix.size()) == 0)
    pos_ += prefix.size();
}

bool byte_stream::next_line(std::string& line, bool& long_line) {
  line.clear();
  long_line = false;
  // False only when no byte is left, so a last line without LF still comes out. So does one cut
  // short by a failed read: check failed() after the loop.
  if (pos_ == end_ && !fill()) return false;
  // One byte more than the limit is kept, for the CR of a CR LF.
  const std::size_t keep = line_limit + 1;
  for (;;) {
    const char* from = buffer_.data() + pos_;
    const void* nl = std::memchr(from, '\n', end_ - pos_);
    const std::size_t k =
        nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - from) : end_ - pos_;
    if (!long_line) {
      // 65536 bytes plus a CR just fit and lose the CR below; 65537 bytes without one fit here but
      // are refused at the end.
      if (line.size() + k <= keep) {
        line.append(from, k);
      } else {
        long_line = true;
        line.clear();
        line.shrink_to_fit();
      }
    }
    pos_ += k;
    if (nl != nullptr) {
      ++pos_;
      break;
    }
    if (!fill()) break;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > line_limit) {
    long_line = true;
    line.clear();
  }
  return true;
}
