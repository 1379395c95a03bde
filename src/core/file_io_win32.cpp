#include <windows.h>

#include "file_io.h"

namespace {

HANDLE handle_of(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

std::intptr_t value_of(HANDLE h) {
  return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
}

// Opens an existing file and keeps it only when it is a file on a disk: a
// device or a pipe is never read or written.
std::intptr_t open_disk_file(const std::string& path, DWORD access) {
  const HANDLE h =
      CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(h);
    return -1;
  }
  return value_of(h);
}

}  // namespace

os_file os_file::open_read(const std::string& path) {
  os_file f;
  f.h_ = open_disk_file(path, GENERIC_READ);
  return f;
}

os_file os_file::open_append(const std::string& path) {
  // Read access too, so that a failed append can be checked and taken back.
  os_file f;
  f.h_ = open_disk_file(path, GENERIC_READ | GENERIC_WRITE);
  return f;
}

os_file os_file::open_update(const std::string& path) {
  os_file f;
  f.h_ = open_disk_file(path, GENERIC_READ | GENERIC_WRITE);
  return f;
}

os_file os_file::create_new(const std::string& path) {
  os_file f;
  f.h_ = value_of(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  return f;
}

bool os_file::is_open() const { return h_ != -1; }

long os_file::read(char* buffer, std::size_t n) {
  if (h_ == -1) return -1;
  DWORD got = 0;
  const DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
  if (!ReadFile(handle_of(h_), buffer, want, &got, nullptr)) return -1;
  return static_cast<long>(got);
}

bool os_file::rewind() {
  LARGE_INTEGER zero{};
  return h_ != -1 && SetFilePointerEx(handle_of(h_), zero, nullptr, FILE_BEGIN) != 0;
}

long os_file::write_once(const char* bytes, std::size_t n) {
  if (h_ == -1) return -1;
  // An appending handle writes at the end, wherever the file ends now.
  LARGE_INTEGER zero{};
  if (!SetFilePointerEx(handle_of(h_), zero, nullptr, FILE_END)) return -1;
  DWORD put = 0;
  const DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
  if (!WriteFile(handle_of(h_), bytes, want, &put, nullptr)) return -1;
  return static_cast<long>(put);
}

long os_file::write_once_at(std::uint64_t offset, const char* bytes, std::size_t n) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (h_ == -1 || !SetFilePointerEx(handle_of(h_), to, nullptr, FILE_BEGIN)) return -1;
  DWORD put = 0;
  const DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
  if (!WriteFile(handle_of(h_), bytes, want, &put, nullptr)) return -1;
  return static_cast<long>(put);
}

bool os_file::position(std::uint64_t& at) {
  LARGE_INTEGER zero{}, now{};
  if (h_ == -1 || !SetFilePointerEx(handle_of(h_), zero, &now, FILE_CURRENT)) return false;
  at = static_cast<std::uint64_t>(now.QuadPart);
  return true;
}

bool os_file::flush() { return h_ != -1 && FlushFileBuffers(handle_of(h_)) != 0; }

bool os_file::identity(file_identity& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (h_ == -1 || !GetFileInformationByHandle(handle_of(h_), &info)) return false;
  id.volume = info.dwVolumeSerialNumber;
  id.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  id.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  id.changed_s = static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime);
  id.changed_ns = static_cast<std::int64_t>(info.ftLastWriteTime.dwLowDateTime);
  id.status_s = 0;
  id.status_ns = 0;
  return true;
}

bool os_file::truncate(std::uint64_t size) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(size);
  return h_ != -1 && SetFilePointerEx(handle_of(h_), to, nullptr, FILE_BEGIN) &&
         SetEndOfFile(handle_of(h_));
}

bool os_file::read_at(std::uint64_t offset, char* buffer, std::size_t n) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (h_ == -1 || !SetFilePointerEx(handle_of(h_), to, nullptr, FILE_BEGIN)) return false;
  while (n > 0) {
    const long got = read(buffer, n);
    if (got <= 0) return false;
    buffer += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool os_file::close() {
  if (h_ == -1) return true;
  const HANDLE h = handle_of(h_);
  h_ = -1;
  return CloseHandle(h) != 0;
}

replace_check check_replace(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? replace_check::may
                                                                          : replace_check::failed;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return replace_check::may;
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return replace_check::kept;
  const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_ACCESS_DENIED ? replace_check::kept : replace_check::failed;
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return disk ? replace_check::may : replace_check::kept;
}

void file_size_limit_fails_writes() {}

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  std::string pattern = folder.empty() ? "." : folder;
  if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  WIN32_FIND_DATAA found;
  const HANDLE h = FindFirstFileA((pattern + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

void remove_file(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    DeleteFileA(path.c_str());
}

bool rename_over(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool flush_folder_of(const std::string&) { return true; }
