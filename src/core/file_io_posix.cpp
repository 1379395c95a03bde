// Files and folders through POSIX calls: names are the file system's bytes.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"

namespace {

int fd_of(std::intptr_t h) { return static_cast<int>(h); }

// Must be handed errno before any other call can overwrite it.
std::string reason_of(int e) {
  if (e == ENOENT) return "there is no such file";
  return std::strerror(e);
}

// Opens path with flags and keeps it only when it is a regular file: a pipe
// or a device is never read or written, and O_NONBLOCK keeps the open itself
// from waiting on one (a FIFO put in the file's place just before is not
// waited for); the type is then asked of the open file itself.
std::intptr_t open_regular(const std::string& path, int flags, std::string& reason) {
  // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY keeps a terminal
  // at that path from becoming the controlling one.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    reason = reason_of(errno);
    return -1;
  }
  struct stat st;
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    // The text is made before the close below, which may change errno.
    reason = !stated               ? reason_of(errno)
             : S_ISDIR(st.st_mode) ? "it is a folder"
                                   : "it is not a regular file";
    ::close(fd);
    return -1;
  }
  // Reads and writes of a regular file never wait anyway; clear the flag so
  // that no call can come back early with EAGAIN.
  const int fl = ::fcntl(fd, F_GETFL);
  // F_SETFL replaces the whole set of status flags, so the set just read goes back with one bit
  // cleared. O_APPEND survives that way.
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

}  // namespace

os_file os_file::open_read(const std::string& path) {
  os_file f;
  // A folder can be opened with O_RDONLY, so the type check in open_regular refuses it. With
  // O_RDWR, as in the two opens below, the open call itself fails and the reason is the system's
  // text.
  f.h_ = open_regular(path, O_RDONLY, f.reason_);
  return f;
}

os_file os_file::open_append(const std::string& path) {
  os_file f;
  // O_APPEND makes the kernel move to the end at each write, which is why write_once has no seek.
  f.h_ = open_regular(path, O_RDWR | O_APPEND, f.reason_);
  return f;
}

os_file os_file::open_update(const std::string& path) {
  os_file f;
  // O_APPEND must stay out of these flags: on Linux, pwrite on an appending descriptor ignores its
  // offset and writes at the end.
  f.h_ = open_regular(path, O_RDWR, f.reason_);
  return f;
}

os_file os_file::create_new(const std::string& path) {
  os_file f;
  // O_CREAT with O_EXCL makes the check for an existing name and the creation one step, so no
  // other program can slip a file in between. The type needs no check, since the file is new. The
  // process's umask takes its bits off 0666.
  f.h_ =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (f.h_ < 0) f.reason_ = reason_of(errno);
  return f;
}

bool os_file::is_open() const { return h_ >= 0; }

long os_file::read(char* buffer, std::size_t n) {
  if (h_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_of(h_), buffer, n);
    if (got >= 0) return static_cast<long>(got);
    // EINTR means a signal arrived before any byte was read, so the same call is repeated. Any
    // other error ends the loop with its reason kept.
    if (errno != EINTR) {
      reason_ = reason_of(errno);
      return -1;
    }
  }
}

bool os_file::rewind() { return h_ >= 0 && ::lseek(fd_of(h_), 0, SEEK_SET) == 0; }

long os_file::write_once(const char* bytes, std::size_t n) {
  if (h_ < 0) return -1;
  for (;;) {
    const ssize_t put = ::write(fd_of(h_), bytes, n);
    if (put >= 0) return static_cast<long>(put);
    if (errno != EINTR) return -1;
  }
}

long os_file::write_once_at(std::uint64_t offset, const char* bytes, std::size_t n) {
  if (h_ < 0) return -1;
  for (;;) {
    // pwrite leaves the descriptor's own offset alone, so position() and the next read() are not
    // moved by it.
    const ssize_t put = ::pwrite(fd_of(h_), bytes, n, static_cast<off_t>(offset));
    if (put >= 0) return static_cast<long>(put);
    if (errno != EINTR) return -1;
  }
}

bool os_file::position(std::uint64_t& at) {
  // A move of 0 from the current place only reports the offset. A file of 100 bytes opened for
  // appending reports 0 until the first write; after 10 bytes are appended it reports 110.
  const off_t now = h_ < 0 ? -1 : ::lseek(fd_of(h_), 0, SEEK_CUR);
  if (now < 0) return false;
  at = static_cast<std::uint64_t>(now);
  return true;
}

bool os_file::flush() { return h_ >= 0 && ::fsync(fd_of(h_)) == 0; }

bool os_file::identity(file_identity& id) {
  struct stat st;
  if (h_ < 0 || ::fstat(fd_of(h_), &st) != 0) return false;
  id.volume = static_cast<std::uint64_t>(st.st_dev);
  id.index = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.changed_s = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  id.changed_ns = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  // The status time also moves when the mode or owner changes or when the modification time is set
  // by hand. An edit whose modification time was put back therefore still makes two identities
  // differ.
  id.status_s = static_cast<std::int64_t>(st.st_ctim.tv_sec);
  id.status_ns = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
  return true;
}

bool os_file::truncate(std::uint64_t size) {
  return h_ >= 0 && ::ftruncate(fd_of(h_), static_cast<off_t>(size)) == 0;
}

bool os_file::read_at(std::uint64_t offset, char* buffer, std::size_t n) {
  while (n > 0) {
    // pread may return fewer bytes than asked, so buffer, n and offset move on together. A result
    // of 0 means the file ends before the range does, and the call fails with the buffer perhaps
    // partly filled.
    const ssize_t got = ::pread(fd_of(h_), buffer, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    buffer += got;
    n -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool os_file::close() {
  if (h_ < 0) return true;
  const int fd = fd_of(h_);
  // Cleared before the close, so that the destructor or a second close() can't close the same
  // number again after the system has given it to another file.
  h_ = -1;
  // After a failed close the descriptor is gone all the same: no retry.
  return ::close(fd) == 0;
}

replace_check check_replace(const std::string& path) {
  struct stat st;
  // lstat looks at the link itself, so a link that leads nowhere still counts as a link here and
  // not as a missing file.
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? replace_check::may : replace_check::failed;
  if (S_ISLNK(st.st_mode)) return replace_check::may;
  if (!S_ISREG(st.st_mode)) return replace_check::kept;
  // Opened for writing without truncation: nothing in it changes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  // These four errors say that the file is protected or is a running program, so it is kept.
  // Others say nothing sure about the file: a link put there since the lstat, for instance, is
  // refused by O_NOFOLLOW and ends as failed.
  if (fd < 0)
    return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY
               ? replace_check::kept
               : replace_check::failed;
  ::close(fd);
  return replace_check::may;
}

// With the signal ignored, write fails with EFBIG and write_once returns -1.
void file_size_limit_fails_writes() { ::signal(SIGXFSZ, SIG_IGN); }

void remove_file(const std::string& path) {
  struct stat st;
  // Folders and devices are left alone, and a failed removal isn't reported.
  if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
    ::unlink(path.c_str());
}

bool rename_over(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool flush_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The slash stays in the folder's name, so that "/a" gives "/" and not an empty string. "out/a"
  // gives "out/", and a bare "a" gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  // The close comes first in the condition, so that it runs even when the flush failed.
  return ::close(fd) == 0 && flushed;
}

bool path_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

folder_listing list_folder(const std::string& dir, bool files_only) {
  folder_listing l;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    l.error = reason_of(errno);
    return l;
  }
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call because work in the loop may have set it.
    errno = 0;
    const dirent* e = ::readdir(d);
    if (e == nullptr) {
      // Names gathered before the error stay in the list, so a caller must look at error and not
      // at whether names is empty.
      if (errno != 0) l.error = reason_of(errno);
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    // A link to a folder has the type DT_LNK and is kept, as is an entry of type DT_UNKNOWN.
    if (files_only && e->d_type == DT_DIR) continue;
    l.names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return l;
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  // With argc 0, argv + 1 would lie past argv + argc and the range would be invalid.
  if (argc <= 0) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}
