// Folders and files through POSIX calls: names are the file system's bytes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "encodings/cp1252.h"
#include "inspect/platform.h"
#include "inspect/shown.h"

namespace {

std::string reason(int e) {
  if (e == ENOENT) return "there is no such file";
  return std::strerror(e);
}

}  // namespace

folder_listing list_folder(const std::string& dir, bool files_only) {
  folder_listing l;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) {
    l.error = reason(errno);
    return l;
  }
  for (;;) {
    // readdir returns null both at the end and on failure, and leaves errno alone at the end.
    // Without this reset an older error would pass for a failed listing.
    errno = 0;
    const dirent* e = readdir(d);
    if (e == nullptr) {
      // The names read before the failure stay in the list beside the error.
      if (errno != 0) l.error = reason(errno);
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    // A symbolic link to a folder has a type of its own and stays; open() follows it and then
    // reports a folder.
    if (files_only && e->d_type == DT_DIR) continue;
    l.names.emplace_back(e->d_name);
  }
  closedir(d);
  return l;
}

bool path_exists(const std::string& path) {
  struct stat st;
  // lstat looks at the link itself, so a link whose target is gone still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

input_file::~input_file() {
  if (fd_ >= 0) close(fd_);
}

bool input_file::open(const std::string& path) {
  // Non-blocking, so that a FIFO put in the file's place between the listing
  // and this open does not hold the run; the type is then asked of the open
  // file itself.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    error = reason(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    error = reason(errno);
  } else if (S_ISDIR(st.st_mode)) {
    error = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    error = "it is not a regular file";
  } else {
    return true;
  }
  // The reason was taken before this call, which may change errno. Resetting fd_ keeps the
  // destructor from closing the number a second time, when it may belong to another file.
  close(fd_);
  fd_ = -1;
  return false;
}

long input_file::read(char* buffer, long size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, static_cast<std::size_t>(size));
    if (n >= 0) return static_cast<long>(n);
    // A signal that came before any byte is no failure, so the read is tried again.
    if (errno == EINTR) continue;
    error = reason(errno);
    return -1;
  }
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  // With argc 0 the range below would start after its end.
  if (argc <= 0) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string shown_name(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = 0;
    const std::size_t n = utf8_at(name, i, c);
    if (n == 0 || is_shown_control(c)) {
      // A byte that is not UTF-8 is escaped alone and the scan resumes at the next one; a control
      // character has each of its bytes escaped.
      const std::size_t bytes = n == 0 ? 1 : n;
      for (std::size_t k = 0; k < bytes; ++k)
        out += shown_escape(static_cast<unsigned char>(name[i + k]));
      i += bytes;
    } else {
      out.append(name, i, n);
      i += n;
    }
  }
  return out;
}
