// Files and folders through the wide-character functions of Windows, so that
// every name a folder holds can be listed and opened whatever the code page.
#include <windows.h>

#include <cstdio>

#include "file_io.h"

namespace {

// The class holds the handle as an integer, so the shared header needs no windows.h.
HANDLE handle_of(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Every failed open must become -1, the one value the methods below test for.
std::intptr_t value_of(HANDLE h) {
  return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
}

// path in UTF-16: from UTF-8, or from the ANSI code page when it is not
// UTF-8 (the narrow arguments of a program started through main).
std::wstring wide(const std::string& path) {
  // MultiByteToWideChar treats a length of 0 as an error, so an empty path is answered here.
  if (path.empty()) return std::wstring();
  const int size = static_cast<int>(path.size());
  UINT page = CP_UTF8;
  // MB_ERR_INVALID_CHARS makes bytes that are not UTF-8 fail, which is what leads to the ANSI
  // page. Without it they would be replaced silently. A lone byte E9 at the end of a name fails
  // here and becomes é under code page 1252.
  int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (n <= 0) {
    page = CP_ACP;
    n = MultiByteToWideChar(page, 0, path.data(), size, nullptr, 0);
  }
  std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  // The page is settled by now, so the strict flag is no longer needed. If both conversions
  // failed, w stays empty.
  if (n > 0) MultiByteToWideChar(page, 0, path.data(), size, &w[0], n);
  return w;
}

std::string utf8(const wchar_t* w) {
  // The length -1 makes the count include the terminating zero: "ab" gives 3. A count of 1 is an
  // empty string and 0 a failure, and both return an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
  s.pop_back();  // the terminating zero
  return s;
}

std::string reason_of(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    // A name with characters Windows forbids can't exist, so it is reported as a missing file.
    case ERROR_INVALID_NAME:
      return "there is no such file";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_SHARING_VIOLATION:
      return "another program holds the file open";
    case ERROR_DIRECTORY:
      return "Not a directory";
    default:
      return "Windows error " + std::to_string(e);
  }
}

// Opens an existing file and keeps it only when it is a file on a disk: a
// device or a pipe is never read or written. A folder opens for reading only
// with backup semantics; it is then told by its attributes, a pipe or a
// device by the handle's type.
std::intptr_t open_disk_file(const std::string& path, DWORD access, DWORD flags,
                             std::string& reason) {
  // All three share modes let other programs go on reading, writing, renaming or deleting the file
  // while it is open here. The open still fails when another program holds the file without
  // sharing it.
  const HANDLE h = CreateFileW(wide(path).c_str(), access,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    reason = reason_of(GetLastError());
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info;
  // The order matters: the information call is made only for a disk handle, and info is filled by
  // the second test before the third reads it. The branch that succeeds returns at once; the
  // others set a reason and fall through to the CloseHandle below.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    reason = "it is not a regular file";
  } else if (!GetFileInformationByHandle(h, &info)) {
    reason = reason_of(GetLastError());
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    reason = "it is a folder";
  } else {
    return value_of(h);
  }
  CloseHandle(h);
  return -1;
}

}  // namespace

os_file os_file::open_read(const std::string& path) {
  os_file f;
  // Backup semantics let a folder open, so that the attribute check can say "it is a folder".
  // Without the flag CreateFileW refuses a folder with access denied, and that is the reason the
  // two opens below give for one.
  f.h_ = open_disk_file(path, GENERIC_READ, FILE_FLAG_BACKUP_SEMANTICS, f.reason_);
  return f;
}

os_file os_file::open_append(const std::string& path) {
  // Read access too, so that a failed append can be checked and taken back.
  os_file f;
  f.h_ = open_disk_file(path, GENERIC_READ | GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL, f.reason_);
  return f;
}

os_file os_file::open_update(const std::string& path) {
  os_file f;
  // The open is the same as for appending. The place of the bytes is chosen by the write call:
  // write_once seeks to the end, write_once_at to its offset.
  f.h_ = open_disk_file(path, GENERIC_READ | GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL, f.reason_);
  return f;
}

os_file os_file::create_new(const std::string& path) {
  os_file f;
  // CREATE_NEW fails when the name is taken, in one step with the creation. The share mode 0 keeps
  // other programs from opening the file until this handle is closed.
  f.h_ = value_of(CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.h_ == -1) f.reason_ = reason_of(GetLastError());
  return f;
}

// Compared with -1 and not by sign, since a handle is an opaque value.
bool os_file::is_open() const { return h_ != -1; }

long os_file::read(char* buffer, std::size_t n) {
  if (h_ == -1) return -1;
  DWORD got = 0;
  // One call moves at most 0x40000000 bytes (1 GiB), because the count is returned as a long,
  // which has 32 bits on Windows. A count of 3 GiB would come out negative and look like an error.
  // Callers that need more repeat the call.
  const DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
  if (!ReadFile(handle_of(h_), buffer, want, &got, nullptr)) {
    reason_ = reason_of(GetLastError());
    return -1;
  }
  // At the end of a file ReadFile succeeds with 0 bytes, which gives the 0 that read_rest stops
  // on.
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
  // Reads and writes share this one file pointer. After a write it stands at the end, so reading
  // back what was appended needs rewind() or read_at() first.
  if (!SetFilePointerEx(handle_of(h_), zero, nullptr, FILE_END)) return -1;
  DWORD put = 0;
  const DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
  if (!WriteFile(handle_of(h_), bytes, want, &put, nullptr)) return -1;
  return static_cast<long>(put);
}

long os_file::write_once_at(std::uint64_t offset, const char* bytes, std::size_t n) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  // Unlike pwrite, this moves the file pointer and leaves it behind the bytes written, so a
  // following read() goes on from there.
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

// FlushFileBuffers needs a handle with write access, so this returns false for a file from
// open_read.
bool os_file::flush() { return h_ != -1 && FlushFileBuffers(handle_of(h_)) != 0; }

bool os_file::identity(file_identity& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (h_ == -1 || !GetFileInformationByHandle(handle_of(h_), &info)) return false;
  id.volume = info.dwVolumeSerialNumber;
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. High
  // 1 and low 5 give 4294967301.
  id.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  id.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // These are the two halves of a FILETIME, not seconds and nanoseconds. They serve to compare
  // identities for equality and can't be used as a time.
  id.changed_s = static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime);
  id.changed_ns = static_cast<std::int64_t>(info.ftLastWriteTime.dwLowDateTime);
  // No status time is filled in here, so the zeros always match and the last write time alone
  // shows a change.
  id.status_s = 0;
  id.status_ns = 0;
  return true;
}

bool os_file::truncate(std::uint64_t size) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts at the file pointer, so the seek has to come first. The pointer is left at
  // the new end.
  return h_ != -1 && SetFilePointerEx(handle_of(h_), to, nullptr, FILE_BEGIN) &&
         SetEndOfFile(handle_of(h_));
}

bool os_file::read_at(std::uint64_t offset, char* buffer, std::size_t n) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (h_ == -1 || !SetFilePointerEx(handle_of(h_), to, nullptr, FILE_BEGIN)) return false;
  while (n > 0) {
    // The seek above is done once, as each read moves the pointer on by what it got. A 0 here
    // means the file ends before n bytes, and the whole call fails.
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
  // Cleared first, so that the destructor or a second close() doesn't use a handle value that
  // Windows may have given out again.
  h_ = -1;
  return CloseHandle(h) != 0;
}

replace_check check_replace(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A missing folder on the way counts as nothing there too, so may does not promise that a file
    // can be created at path.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? replace_check::may
                                                                          : replace_check::failed;
  }
  // Tested before the folder attribute, because a link to a folder carries both and would
  // otherwise be kept.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return replace_check::may;
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return replace_check::kept;
  // The attributes don't show the access rights, so a trial open for writing asks for them.
  // OPEN_EXISTING neither creates nor empties anything.
  const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Only a refused permission means protected. A file that another program holds without sharing
  // ends as failed.
  if (h == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_ACCESS_DENIED ? replace_check::kept : replace_check::failed;
  // A device name such as NUL can be opened as well, and the handle's type tells it from a file.
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return disk ? replace_check::may : replace_check::kept;
}

void file_size_limit_fails_writes() {}

void remove_file(const std::string& path) {
  const std::wstring name = wide(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  // A link to a folder has the folder attribute and is left in place. For a link to a file,
  // DeleteFileW removes the link and not its target.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    DeleteFileW(name.c_str());
}

bool rename_over(const std::string& from, const std::string& to) {
  // Copying is not allowed by these flags, so a move to another volume fails instead of turning
  // into a copy that could stop halfway. The write-through flag is what lets flush_folder_of below
  // simply return true.
  return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool flush_folder_of(const std::string&) { return true; }

bool path_exists(const std::string& path) {
  return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

folder_listing list_folder(const std::string& dir, bool files_only) {
  folder_listing l;
  WIN32_FIND_DATAW data;
  // dir may end with its separator already.
  std::wstring pattern = wide(dir.empty() ? "." : dir);
  // An empty dir has become ".", so back() has a character to look at. "out" gives the pattern
  // "out\*" and "C:\" gives "C:\*".
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  const HANDLE h = FindFirstFileW((pattern + L"*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) {
    // Saved at once, since the attribute call below can replace the last error.
    const DWORD e = GetLastError();
    // A file in the folder's place: the search says only that no path leads
    // through it.
    const DWORD attributes = GetFileAttributesW(wide(dir).c_str());
    l.error = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)
                  ? reason_of(ERROR_DIRECTORY)
                  : reason_of(e);
    return l;
  }
  do {
    const std::wstring name = data.cFileName;
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A link to a folder has the folder attribute, so files_only leaves it out here.
    if (name != L"." && name != L".." && !(files_only && folder))
      l.names.push_back(utf8(data.cFileName));
  } while (FindNextFileW(h, &data));
  // FindNextFileW returns zero both at the end and on an error. The code is read before FindClose
  // can change it, and names found before an error stay in the list.
  const DWORD e = GetLastError();
  if (e != ERROR_NO_MORE_FILES) l.error = reason_of(e);
  FindClose(h);
  return l;
}

std::vector<std::string> program_arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  // Converted to UTF-8 so that wide() turns them back into the same names when a file is opened.
  // An argc of 0 or 1 gives an empty list.
  for (int i = 1; i < argc; ++i) args.push_back(utf8(argv[i]));
  return args;
}
