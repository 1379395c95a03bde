// Files and folders through the platform's own calls, so that every failure
// is seen: a read error is not the end of a file, a write is flushed to the
// disk before the program says it is done, and nothing is opened that could
// block. Paths are UTF-8 on Windows, where the wide-character functions open
// and list them whatever the code page (a path that is not UTF-8 is taken in
// the ANSI code page, as the narrow arguments of main come), and the file
// system's own bytes elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What tells one state of a file from another: which file it is, its size
// and when it last changed.
struct file_identity {
  std::uint64_t volume = 0, index = 0, size = 0;
  std::int64_t changed_s = 0, changed_ns = 0, status_s = 0, status_ns = 0;
  bool operator==(const file_identity& o) const {
    return volume == o.volume && index == o.index && size == o.size && changed_s == o.changed_s &&
           changed_ns == o.changed_ns && status_s == o.status_s && status_ns == o.status_ns;
  }
  bool operator!=(const file_identity& o) const { return !(*this == o); }
  // The same file, whatever its state.
  bool same_file(const file_identity& o) const { return volume == o.volume && index == o.index; }
};

// One open file; closed when the object ends.
class os_file {
 public:
  os_file() = default;
  ~os_file();
  os_file(os_file&& other) noexcept;
  os_file& operator=(os_file&& other) noexcept;
  os_file(const os_file&) = delete;
  os_file& operator=(const os_file&) = delete;

  // An existing regular file for reading; a pipe or device of that name is
  // not opened, so nothing waits. When it is not opened, reason() says why.
  static os_file open_read(const std::string& path);
  // An existing regular file for appending (and reading back what was
  // appended), never created.
  static os_file open_append(const std::string& path);
  // An existing regular file for reading and for writing at given places,
  // never created.
  static os_file open_update(const std::string& path);
  // A new file; fails when anything stands at path, a link included.
  static os_file create_new(const std::string& path);

  bool is_open() const;
  // Why the open or the last read failed: the system's reason, or "there is
  // no such file", "it is a folder", "it is not a regular file".
  const std::string& reason() const { return reason_; }
  // Up to n bytes; 0 at the end of the file, -1 on a read error (see reason).
  long read(char* buffer, std::size_t n);
  // The rest of the file, appended to bytes; stops once bytes would hold
  // more than limit. -1 on a read error, 1 when the limit was passed, else 0.
  int read_rest(std::string& bytes, std::size_t limit);
  // The next read starts at the first byte again.
  bool rewind();
  // All n bytes, however many calls it takes.
  bool write_all(const char* bytes, std::size_t n);
  // One call: the count written (perhaps fewer than n), or -1. A file opened
  // for appending is written at its end, wherever it ends then.
  long write_once(const char* bytes, std::size_t n);
  // One call that writes at offset, in a file opened by open_update.
  long write_once_at(std::uint64_t offset, const char* bytes, std::size_t n);
  // The offset the next write_once goes to (for an appending file: the end
  // of the last write).
  bool position(std::uint64_t& at);
  // The data on the disk.
  bool flush();
  bool identity(file_identity& id);
  // Cuts the file back to size bytes.
  bool truncate(std::uint64_t size);
  // The n bytes at offset; false when they cannot all be read.
  bool read_at(std::uint64_t offset, char* buffer, std::size_t n);
  // False when the close itself fails: the last writes may be lost.
  bool close();

 private:
  std::intptr_t h_ = -1;  // a descriptor, or a Windows HANDLE
  std::string reason_;
};

// Whether a new file may take the place of path: nothing there, a link (the
// link goes, never what it names), or a regular file that may be written. A
// folder, a device or a write-protected file is kept; failed, when what
// stands there cannot be told (an error of the disk, say).
enum class replace_check { may, kept, failed };
replace_check check_replace(const std::string& path);
inline bool may_replace(const std::string& path) {
  return check_replace(path) == replace_check::may;
}

// From now on a write beyond the process's file size limit fails, as one on
// a full disk does, instead of ending the process (SIGXFSZ ignored); the
// write's own check then reports it. Nothing to do on Windows.
void file_size_limit_fails_writes();

// Removes a regular file or a link (the link itself) at path.
void remove_file(const std::string& path);

// Renames from over to in one step: to is the new file, or, on failure, the
// old one. Flushed through to the disk where the platform can do so.
bool rename_over(const std::string& from, const std::string& to);

// Flushes the folder that holds path, so that a rename in it survives a
// power loss. Windows renames write-through: nothing more to do there.
bool flush_folder_of(const std::string& path);

// Whether path names anything, a link (whether or not it leads anywhere)
// included.
bool path_exists(const std::string& path);

struct folder_listing {
  std::string error;               // the system's reason; empty when listed
  std::vector<std::string> names;  // every entry but "." and "..", unsorted
};
// The names folder dir holds; without the subfolders when files_only (an
// entry whose type the listing does not give is kept).
folder_listing list_folder(const std::string& dir, bool files_only = false);

// The arguments after the program's name, as paths of this file layer: on
// Windows those of wmain, as UTF-8.
#ifdef _WIN32
std::vector<std::string> program_arguments(int argc, wchar_t** argv);
#else
std::vector<std::string> program_arguments(int argc, char** argv);
#endif
