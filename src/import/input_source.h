// The bytes of an input file as the readers meet them: from the file (or a
// text), unpacked where they are gzip data, then in bounded lines. Nothing
// holds more than a buffer and one line, whatever the input, and each
// reading can start again from the first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"

// The most bytes an input may have, as stored and as unpacked.
constexpr std::uint64_t input_limit = std::uint64_t{256} << 20;
// The longest line a reader takes; a longer one is a damaged row.
constexpr std::size_t line_limit = std::size_t{64} << 10;

// A stream of bytes that can be read again from its start.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Up to n bytes; 0 at the end, -1 on a failure that failure() names.
  virtual long read(char* buffer, std::size_t n) = 0;
  // Back to the first byte; false on a failure.
  virtual bool rewind() = 0;
  // Why the last read or rewind failed, in words ("a read failed").
  const std::string& failure() const { return failure_; }

 protected:
  std::string failure_;
};

// The bytes of a text held in memory.
class text_source final : public byte_source {
 public:
  explicit text_source(std::string_view text) : text_(text) {}
  long read(char* buffer, std::size_t n) override;
  bool rewind() override;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A regular file, refused when it holds more than limit bytes, and failing
// when it grows beyond them while it is read.
class file_source final : public byte_source {
 public:
  explicit file_source(std::uint64_t limit = input_limit) : limit_(limit) {}
  // False with failure() the reason ("there is no such file", ...).
  bool open(const std::string& path);
  long read(char* buffer, std::size_t n) override;
  bool rewind() override;

 private:
  bool too_large(std::uint64_t size);

  os_file file_;
  std::uint64_t limit_;
  std::uint64_t taken_ = 0;
};

// The bytes of another source, unpacked when they begin with gzip's 1F 8B,
// as they stand otherwise; more than limit unpacked bytes are a failure.
class unpacked_source final : public byte_source {
 public:
  explicit unpacked_source(byte_source& in, std::uint64_t limit = input_limit);
  ~unpacked_source() override;
  unpacked_source(const unpacked_source&) = delete;
  unpacked_source& operator=(const unpacked_source&) = delete;
  long read(char* buffer, std::size_t n) override;
  bool rewind() override;
  bool packed() const { return packed_; }

 private:
  struct inflater;
  long fail(const std::string& why);
  long inflate_into(char* buffer, std::size_t n);

  byte_source& in_;
  std::uint64_t limit_;
  std::uint64_t given_ = 0;
  bool packed_ = false;
  std::vector<char> held_;  // read from in_, not yet passed on or unpacked
  std::size_t held_pos_ = 0;
  bool in_ended_ = false;
  std::unique_ptr<inflater> z_;
};

// A source read byte by byte or line by line through one buffer.
class byte_stream {
 public:
  explicit byte_stream(byte_source& in) : in_(in), buffer_(std::size_t{64} << 10) {}
  // The next byte (0 to 255), or -1 at the end or on a failure.
  int get() { return pos_ < end_ || fill() ? static_cast<unsigned char>(buffer_[pos_++]) : -1; }
  int peek() { return pos_ < end_ || fill() ? static_cast<unsigned char>(buffer_[pos_]) : -1; }
  // Passes over prefix where the stream begins with it.
  void skip(std::string_view prefix);
  // The next line without its LF or CR LF; false at the end. A line of more
  // than line_limit bytes is passed over to its end: long is set and line
  // holds none of it.
  bool next_line(std::string& line, bool& long_line);
  // Whether the source failed (the end then came early).
  bool failed() const { return failed_; }

 private:
  bool fill();

  byte_source& in_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool ended_ = false, failed_ = false;
};
