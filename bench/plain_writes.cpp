// The floor of an import's writes: the files of a folder written again into
// another in the order and with the flushes of korvelix-import's batches,
// and nothing else. Each batch of 256 stations: the log and the scenery
// file of each station written to temporary names, every one flushed, each
// station's scenery file then its log renamed into place; where the folder
// holds the import's record, the record as it stands after the batch (its
// header and the lines of the stations so far) written, flushed and renamed
// into place; then the folder flushed once.
//
//   korvelix_plain_writes FROM TO
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t batch_size = 256;  // stations, as the importer's batch writer has it
const std::string record_name = "korvelix-import.csv";

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool read_all(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    bytes.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return true;
}

bool write_new(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  return fd >= 0 && write_all(fd, bytes) && ::close(fd) == 0;
}

bool flush_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  return fd >= 0 && ::fsync(fd) == 0 && ::close(fd) == 0;
}

// The record's lines after its header, each with its line end; the first
// field of each is the base name of the station's two files.
std::vector<std::string> record_lines(const std::string& text, std::string& header) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    (header.empty() ? header : lines.emplace_back()) = text.substr(at, end - at);
    at = end;
  }
  return lines;
}

std::string first_field(const std::string& line) {
  if (line.empty() || line[0] != '"') return line.substr(0, line.find_first_of(",\r\n"));
  std::string field;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '"' && (i + 1 == line.size() || line[++i] != '"')) break;
    field += line[i];
  }
  return field;
}

// The stations' base names in the importer's order: the record's where
// there is one, else by name.
std::vector<std::string> stations(const std::string& from, const std::string& record) {
  std::vector<std::string> bases;
  if (!record.empty()) {
    std::string header;
    for (const std::string& line : record_lines(record, header)) bases.push_back(first_field(line));
    return bases;
  }
  if (DIR* d = ::opendir(from.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bgl") == 0)
        bases.push_back(name.substr(0, name.size() - 4));
    }
    ::closedir(d);
  }
  std::sort(bases.begin(), bases.end());
  return bases;
}

bool write_batch(const std::string& from, const std::string& to,
                 const std::vector<std::string>& bases, std::size_t first, std::size_t end) {
  std::vector<std::string> names;  // as the importer stages them: each log, then its scenery file
  for (std::size_t i = first; i < end; ++i) {
    names.push_back(bases[i] + ".log");
    names.push_back(bases[i] + ".bgl");
  }
  std::string bytes;
  for (const std::string& name : names)
    if (!read_all(from + "/" + name, bytes) || !write_new(to + "/" + name + ".korvelix-new", bytes))
      return false;
  for (const std::string& name : names)
    if (!flush_file(to + "/" + name + ".korvelix-new")) return false;
  for (std::size_t i = first; i < end; ++i)
    for (const char* ext : {".bgl", ".log"}) {
      const std::string target = to + "/" + bases[i] + ext;
      if (::rename((target + ".korvelix-new").c_str(), target.c_str()) != 0) return false;
    }
  return true;
}

bool write_record(const std::string& to, const std::string& bytes) {
  const std::string target = to + "/" + record_name, temp = target + ".korvelix-new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  return fd >= 0 && write_all(fd, bytes) && ::fsync(fd) == 0 && ::close(fd) == 0 &&
         ::rename(temp.c_str(), target.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: korvelix_plain_writes FROM TO\n", stderr);
    return 2;
  }
  const std::string from = argv[1], to = argv[2];
  std::string record, header;
  const bool recorded = read_all(from + "/" + record_name, record);
  const std::vector<std::string> bases = stations(from, record);
  const std::vector<std::string> lines = record_lines(record, header);
  std::string so_far = header;
  for (std::size_t first = 0; first < bases.size(); first += batch_size) {
    const std::size_t end = std::min(first + batch_size, bases.size());
    if (!write_batch(from, to, bases, first, end)) return 1;
    if (recorded) {
      for (std::size_t i = first; i < end; ++i) so_far += lines[i];
      if (!write_record(to, so_far)) return 1;
    }
    const int dir = ::open(to.c_str(), O_RDONLY);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) return 1;
  }
  return 0;
}
