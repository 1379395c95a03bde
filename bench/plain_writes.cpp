// The floor of an import's writes: the files of a folder written again into
// another as the importer writes them, with the same flushes and nothing
// else. Each batch of 256 files goes to temporary names, is flushed file by
// file, renamed into place, and then the folder is flushed once.
//
//   korvelix_plain_writes FROM TO
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string read_all(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    bytes.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: korvelix_plain_writes FROM TO\n", stderr);
    return 2;
  }
  const std::string from = argv[1], to = argv[2];
  std::vector<std::string> names;
  if (DIR* d = ::opendir(from.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    ::closedir(d);
  }
  const std::size_t batch = 512;  // 256 stations, two files each
  for (std::size_t first = 0; first < names.size(); first += batch) {
    const std::size_t end = first + batch < names.size() ? first + batch : names.size();
    for (std::size_t i = first; i < end; ++i) {
      const std::string temp = to + "/" + names[i] + ".korvelix-new";
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || !write_all(fd, read_all(from + "/" + names[i])) || ::close(fd) != 0) return 1;
    }
    for (std::size_t i = first; i < end; ++i) {
      const std::string temp = to + "/" + names[i] + ".korvelix-new";
      const int fd = ::open(temp.c_str(), O_WRONLY | O_APPEND);
      if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) return 1;
    }
    for (std::size_t i = first; i < end; ++i) {
      const std::string temp = to + "/" + names[i] + ".korvelix-new";
      if (::rename(temp.c_str(), (to + "/" + names[i]).c_str()) != 0) return 1;
    }
    const int dir = ::open(to.c_str(), O_RDONLY);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) return 1;
  }
  return 0;
}
