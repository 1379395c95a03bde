#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "inspect/report.h"

namespace fs = std::filesystem;

namespace {

file_report unreadable(const std::string& shown_name, const std::string& why) {
  file_report r;
  r.file = shown_name;
  r.problems.push_back({-1, "the file cannot be read: " + why});
  return r;
}

}  // namespace

file_report inspect_file(const std::string& path, const std::string& shown_name) {
  // Only a regular file: a pipe or a device of that name would hold the run.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) return unreadable(shown_name, "there is no such file");
  if (fs::is_directory(st)) return unreadable(shown_name, "it is a folder");
  if (!fs::is_regular_file(st)) return unreadable(shown_name, "it is not a regular file");

  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return unreadable(shown_name, std::strerror(errno));
  // One byte more than the layout tells a longer file; its length is asked
  // of the file system, its bytes are not needed.
  char buf[267];
  const std::size_t got = std::fread(buf, 1, sizeof buf, in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return unreadable(shown_name, "a read failed");

  file_report r = decode_scenery(std::string(buf, got));
  r.file = shown_name;
  if (got == sizeof buf) {
    const auto size = fs::file_size(path, ec);
    if (!ec) {
      r.length = static_cast<long>(size);
      for (problem& p : r.problems)
        if (p.offset == 266)
          p.text = std::to_string(size - 266) +
                   " bytes follow the end of the exclusion section at offset 266";
    }
  }
  return r;
}
