// The files of a registering run written with the same flushes and nothing
// else: the yardstick bench/run holds a whole run against, now that a run
// makes every file durable. In the folder it is started in, it writes
// scenedb/scenery/bench.bgl (266 bytes) and bench.log through temporary files
// flushed and renamed, flushes the folder, copies scenery.cfg the same way to
// scenery.org, flushes the folder, and appends 83 bytes to scenery.cfg with a
// flush.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool put(int fd, const std::string& bytes) {
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool flush_folder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY);
  const bool ok = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

bool replace(const std::string& target, const std::string& bytes) {
  const std::string temp = target + ".new";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  const bool ok = fd >= 0 && put(fd, bytes) && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  return ok && std::rename(temp.c_str(), target.c_str()) == 0;
}

std::string read_all(const char* name) {
  std::string bytes;
  const int fd = open(name, O_RDONLY);
  char block[1 << 16];
  for (ssize_t n; fd >= 0 && (n = read(fd, block, sizeof block)) > 0;)
    bytes.append(block, static_cast<std::size_t>(n));
  if (fd >= 0) close(fd);
  return bytes;
}

}  // namespace

int main() {
  const std::string log(600, 'l');
  bool ok = replace("scenedb/scenery/bench.log", log) &&
            replace("scenedb/scenery/bench.bgl", std::string(266, 'b')) &&
            flush_folder("scenedb/scenery") && replace("scenery.org", read_all("scenery.cfg")) &&
            flush_folder(".");
  const int fd = open("scenery.cfg", O_WRONLY | O_APPEND);
  ok = ok && fd >= 0 && put(fd, std::string(83, '\n')) && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  std::puts("Program successfully terminated.");
  return ok ? 0 : 1;
}
