// The folder lock elsewhere: flock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "case_path.h"
#include "config/folder_lock.h"

bool lock_folder() {
  static int held = -1;
  if (held >= 0) return true;
  const std::string cfg = case_path("scenery.cfg");
  // A pipe or a device of that name is no list, and opening it could wait.
  struct stat st;
  if (stat(cfg.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = open(cfg.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    close(fd);
    return false;
  }
  held = fd;
  return true;
}
