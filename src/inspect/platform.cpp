/*
 * Joins paths, and feeds an input_file to a stream through a buffer that stops reading for good
 * once a read has failed.
 */
#include "inspect/platform.h"

#include <algorithm>

#include "case_path.h"

std::string joined_path(const std::string& dir, const std::string& name) {
  return dir + path_separator + name;
}

input_buffer::int_type input_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const long n = failed ? 0 : file_.read(one_, static_cast<long>(sizeof one_));
  if (n < 0) failed = true;
  if (n <= 0) return traits_type::eof();
  setg(one_, one_, one_ + n);
  return traits_type::to_int_type(*gptr());
}

// Whole blocks straight into the reader's buffer.
std::streamsize input_buffer::xsgetn(char* s, std::streamsize n) {
  std::streamsize done = 0;
  // Bytes that underflow has buffered go first, or the text would lose its order.
  if (gptr() < egptr()) {
    done = std::min<std::streamsize>(n, egptr() - gptr());
    std::copy(gptr(), gptr() + done, s);
    gbump(static_cast<int>(done));
  }
  while (done < n && !failed) {
    const long got =
        file_.read(s + done, static_cast<long>(std::min<std::streamsize>(n - done, 1 << 20)));
    // The bytes already copied are still returned; failed tells this from a normal end.
    if (got < 0) failed = true;
    if (got <= 0) break;
    done += got;
  }
  return done;
}
