// The folder lock on Windows: a byte range lock.
#include <windows.h>

#include <string>

#include "case_path.h"
#include "config/folder_lock.h"

bool lock_folder() {
  static HANDLE held = INVALID_HANDLE_VALUE;
  if (held != INVALID_HANDLE_VALUE) return true;
  const std::string cfg = case_path("scenery.cfg");
  const HANDLE h =
      CreateFileA(cfg.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return false;
  }
  // Windows locks bytes for every reader too: one byte far beyond any
  // scenery list's end is one that nobody reads.
  OVERLAPPED at{};
  at.Offset = 0;
  at.OffsetHigh = 0x7FFFFFFF;
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
    CloseHandle(h);
    return false;
  }
  held = h;
  return true;
}
