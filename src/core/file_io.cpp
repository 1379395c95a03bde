// The parts of os_file that are the same on every platform.
#include "file_io.h"

#include <utility>

os_file::~os_file() { close(); }

// Both objects would otherwise close the same handle. With -1 left in it, the source's own close()
// does nothing and returns true.
os_file::os_file(os_file&& other) noexcept : h_(other.h_), reason_(std::move(other.reason_)) {
  other.h_ = -1;
}

os_file& os_file::operator=(os_file&& other) noexcept {
  if (this != &other) {
    close();
    h_ = other.h_;
    reason_ = std::move(other.reason_);
    other.h_ = -1;
  }
  return *this;
}

int os_file::read_rest(std::string& bytes, std::size_t limit) {
  char block[65536];
  for (long n; (n = read(block, sizeof block)) != 0;) {
    if (n < 0) return -1;
    // Tested before the append, so a block that passes the limit is dropped whole. With limit
    // 100000 and 65536 bytes held, a block of 40000 returns 1 and leaves 65536.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return 1;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  return 0;
}

bool os_file::write_all(const char* bytes, std::size_t n) {
  while (n > 0) {
    const long put = write_once(bytes, n);
    // A count of 0 ends the loop too, or it could repeat without progress.
    if (put <= 0) return false;
    bytes += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}
