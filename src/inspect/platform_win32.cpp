// Folders and files through the wide-character functions of Windows, so that
// every name a folder holds can be listed and opened whatever the code page.
#include <windows.h>

#include <string>

#include "encodings/cp1252.h"
#include "inspect/platform.h"
#include "inspect/shown.h"

namespace {

std::wstring wide(const std::string& utf8) {
  // The conversion treats a length of 0 as an error, so the empty string is answered here.
  if (utf8.empty()) return std::wstring();
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  // The first call gives the count of units. The length was passed explicitly, so no terminating
  // zero is among them; a failed conversion gives an empty string.
  std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], n);
  return w;
}

std::string utf8(const wchar_t* w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminating zero: 1 is an empty string and 0 a failure, and both give
  // an empty result.
  if (n <= 1) return std::string();
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
  s.pop_back();  // the terminating zero
  return s;
}

std::string reason(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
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

}  // namespace

folder_listing list_folder(const std::string& dir, bool files_only) {
  folder_listing l;
  WIN32_FIND_DATAW data;
  // This call already delivers the first entry, which is why the loop below tests at its end.
  const HANDLE h = FindFirstFileW((wide(dir) + L"\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) {
    // Kept before GetFileAttributesW, which may overwrite the last error.
    const DWORD e = GetLastError();
    // A file in the folder's place: the search says only that no path leads
    // through it.
    const DWORD attributes = GetFileAttributesW(wide(dir).c_str());
    l.error = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)
                  ? reason(ERROR_DIRECTORY)
                  : reason(e);
    return l;
  }
  do {
    const std::wstring name = data.cFileName;
    // Links and junctions to folders carry this attribute too, so files_only drops them.
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (name != L"." && name != L".." && !(files_only && folder))
      l.names.push_back(utf8(data.cFileName));
  } while (FindNextFileW(h, &data));
  // FindNextFileW returns false both at the end and on failure, and the error code tells which. It
  // must be read before FindClose; names found before a failure stay in the list.
  const DWORD e = GetLastError();
  if (e != ERROR_NO_MORE_FILES) l.error = reason(e);
  FindClose(h);
  return l;
}

bool path_exists(const std::string& path) {
  return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

input_file::~input_file() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

bool input_file::open(const std::string& path) {
  // A folder opens only with backup semantics; it is then told by its
  // attributes, a pipe or a device by the handle's type.
  const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = reason(GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  // Folders count as disk files here, so they pass this test and are told by their attributes
  // below.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    error = "it is not a regular file";
  } else if (!GetFileInformationByHandle(h, &info)) {
    error = reason(GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = "it is a folder";
  } else {
    // Stored only on success, so null means that nothing is open and the destructor has nothing to
    // close. A rejected handle is closed below, after its reason has been taken.
    handle_ = h;
    return true;
  }
  CloseHandle(h);
  return false;
}

long input_file::read(char* buffer, long size) {
  DWORD got = 0;
  // At the end of a file the call succeeds with got at 0, which is the end mark the callers
  // expect.
  if (!ReadFile(static_cast<HANDLE>(handle_), buffer, static_cast<DWORD>(size), &got, nullptr)) {
    error = reason(GetLastError());
    return -1;
  }
  return static_cast<long>(got);
}

std::vector<std::string> program_arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(utf8(argv[i]));
  return args;
}

std::string shown_name(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = 0;
    const std::size_t n = utf8_at(name, i, c);
    // The name came from UTF-16 and is shown in UTF-16 units.
    if (n == 0) {
      out += shown_escape(static_cast<unsigned char>(name[i++]));
      continue;
    }
    i += n;
    if (is_shown_control(c)) {
      out += shown_escape(static_cast<unsigned>(c));
    } else if (c < 0x80) {
      // ASCII is done here, a real question mark included, so '?' from unicode_to_cp1252 below can
      // only mean that Windows-1252 lacks the character.
      out += static_cast<char>(c);
    } else if (const char b = unicode_to_cp1252(c); b != '?') {
      out += b;
    } else {
      const auto unit = [&out](unsigned u) {
        // A backslash, the u, four digits and the final zero take 7 of the 8 bytes.
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04X", u);
        out += buf;
      };
      if (c < 0x10000) {
        unit(static_cast<unsigned>(c));
      } else {
        // Above U+FFFF the character is split into a surrogate pair. U+1F600 less 0x10000 is
        // 0xF600: its upper bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        unit(static_cast<unsigned>(0xD800 + ((c - 0x10000) >> 10)));
        unit(static_cast<unsigned>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      }
    }
  }
  return out;
}
