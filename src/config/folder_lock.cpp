#include "config/folder_lock.h"

#include <string>

#include "case_path.h"

#ifdef _WIN32
#include <windows.h>

void lock_folder() {
  static HANDLE held = INVALID_HANDLE_VALUE;
  if (held != INVALID_HANDLE_VALUE) return;
  const std::string cfg = case_path("scenery.cfg");
  const HANDLE h =
      CreateFileA(cfg.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return;
  }
  // Windows locks bytes for every reader too: one byte far beyond any
  // scenery list's end is one that nobody reads.
  OVERLAPPED at{};
  at.Offset = 0;
  at.OffsetHigh = 0x7FFFFFFF;
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
    CloseHandle(h);
    return;
  }
  held = h;
}

#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

void lock_folder() {
  static int held = -1;
  if (held >= 0) return;
  const std::string cfg = case_path("scenery.cfg");
  // A pipe or a device of that name is no list, and opening it could wait.
  struct stat st;
  if (stat(cfg.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int fd = open(cfg.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    close(fd);
    return;
  }
  held = fd;
}

#endif
