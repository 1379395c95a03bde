#include <string>

#include "file_io.h"
#include "inspect/report.h"

namespace {

file_report unreadable(const std::string& shown_name, const std::string& why) {
  file_report r;
  r.file = shown_name;
  r.problems.push_back({-1, "the file cannot be read: " + why});
  return r;
}

}  // namespace

file_report inspect_file(const std::string& path, const std::string& shown_name) {
  os_file in = os_file::open_read(path);
  if (!in.is_open()) return unreadable(shown_name, in.reason());
  // The layout's bytes and one more tell a longer file; the rest is counted
  // as it is read, since a size the file system gives need not be the
  // bytes the file yields (a file of /proc has size 0).
  char head[267], rest[1 << 14];
  long got = 0;
  long long length = 0;
  for (;;) {
    const long n = got < 267 ? in.read(head + got, static_cast<std::size_t>(267 - got))
                             : in.read(rest, sizeof rest);
    if (n < 0) return unreadable(shown_name, "a read failed: " + in.reason());
    if (n == 0) break;
    length += n;
    if (got < 267) got += n;
  }
  file_report r = decode_scenery(std::string(head, static_cast<std::size_t>(got)));
  r.file = shown_name;
  r.length = length;
  if (length > 266)
    for (problem& p : r.problems)
      if (p.offset == 266)
        p.text = std::to_string(length - 266) +
                 " bytes follow the end of the exclusion section at offset 266";
  return r;
}
