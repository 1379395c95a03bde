// The parts of os_file that are the same on every platform.
#include "file_io.h"

os_file::~os_file() { close(); }

os_file::os_file(os_file&& other) noexcept : h_(other.h_) { other.h_ = -1; }

os_file& os_file::operator=(os_file&& other) noexcept {
  if (this != &other) {
    close();
    h_ = other.h_;
    other.h_ = -1;
  }
  return *this;
}

bool os_file::write_all(const char* bytes, std::size_t n) {
  while (n > 0) {
    const long put = write_once(bytes, n);
    if (put <= 0) return false;
    bytes += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}
