// What korvelix-inspect asks of the operating system: the names a folder
// holds and the bytes of a file, each with the system's reason when it
// fails. Paths are UTF-8 on Windows, where the wide-character functions list
// and open them, and the file system's own bytes elsewhere.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

// dir joined with name by the platform's separator.
std::string joined_path(const std::string& dir, const std::string& name);

struct folder_listing {
  std::string error;               // the system's reason; empty when listed
  std::vector<std::string> names;  // every entry but "." and "..", unsorted
};
// Without the subfolders when files_only (an entry whose type the listing does
// not give is kept).
folder_listing list_folder(const std::string& dir, bool files_only = false);

// Whether path names something, for a name looked up in a folder that
// cannot be listed.
bool path_exists(const std::string& path);

// A file opened for reading without blocking (a FIFO or a device of that name
// is not waited for), and only when it is a regular file.
class input_file {
 public:
  input_file() = default;
  input_file(const input_file&) = delete;
  input_file& operator=(const input_file&) = delete;
  ~input_file();
  // False with error set to the reason: the system's, "there is no such file",
  // "it is a folder" or "it is not a regular file".
  bool open(const std::string& path);
  // Up to size bytes; 0 at the end, -1 with error set when a read fails.
  long read(char* buffer, long size);
  std::string error;

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// An input_file as a stream for korvelix's text reader; a read that fails
// ends the text and is kept in failed and error.
class input_buffer : public std::streambuf {
 public:
  explicit input_buffer(input_file& f) : file_(f) {}
  bool failed = false;

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* s, std::streamsize n) override;

 private:
  input_file& file_;
  char one_[1024];
};

// The arguments after the program's name; on Windows those of wmain, as UTF-8.
#ifdef _WIN32
std::vector<std::string> program_arguments(int argc, wchar_t** argv);
#else
std::vector<std::string> program_arguments(int argc, char** argv);
#endif
