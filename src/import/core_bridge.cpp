// Until korvelix's code gives these in memory, they are made from its
// writers through files, here and only here.
#include "import/core_bridge.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "config/config.h"
#include "config/replace_file.h"
#include "console.h"
#include "dialogue/dialogue.h"
#include "scenery/scenery_path.h"
#include "scenery/writers.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does. Binary mode
// keeps each CR LF as it is.
std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool sync_file(const std::string& path) {
#ifdef _WIN32
  // FlushFileBuffers needs a handle opened for writing, though nothing is written here.
  const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = FlushFileBuffers(h) != 0;
  CloseHandle(h);
  return ok;
#else
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#endif
}

}  // namespace

// The three writers work on the same temporary name one after the other; the result is then read
// back through the path form_path gives, and the file is removed.
std::string scenery_file_bytes(const navaid_entry& e, const fs_values& f) {
  static const char name[] = "korvelix-import-bytes.tmp";
  make_header(name, f.glatplusfs32, f.glatminusfs32, f.glonplusfs32, f.glonminusfs32, e.navtyp,
              f.channel, e.eliminate);
  make_body(name, e.code, f.glatminusfs16, f.glatplusfs16, e.navtyp, f.fsrange, f.fsmagvar,
            f.glatfs24l, f.glatfs24h, f.glonfs24l, f.glonfs24h, e.alt, f.locnfs16, e.glangle,
            f.bcdfreq, e.fsid, e.fsname, e.eliminate);
  make_exclusion(name, e.navtyp, f.nexclfs32, f.sexclfs32, f.eexclfs32, f.wexclfs32);
  char pfad[pfad_size];
  form_path(name, pfad);
  std::string bytes = read_whole(pfad);
  std::remove(pfad);
  return bytes;
}

// The log writer does not report a write that failed part-way; a log that
// does not end in its last line is then not staged.
bool torn_log = false;

std::string log_text(const navaid_entry& e) {
  static const char name[] = "korvelix-import-log.tmp";
  write_log(e, name);
  char pfad[pfad_size];
  form_path(name, pfad);
  std::string bytes = read_whole(pfad);
  std::remove(pfad);
  // The endings follow the log's text: a de-activation closes with the longitude line and an empty
  // line, a creation with the name line. The size is compared first, as the subtraction would wrap
  // for a shorter text.
  const std::string end = e.eliminate ? " .\r\n\r\n" : " .\r\n";
  torn_log =
      bytes.size() < end.size() || bytes.compare(bytes.size() - end.size(), end.size(), end) != 0;
  return bytes;
}

// The suffix follows the whole name, so the temporary file lies in the target's folder and can be
// found from the target alone.
std::string temp_name(const std::string& target) { return target + ".korvelix-new"; }

void clear_temp(const std::string& target) {
  std::error_code ec;
  const fs::path tmp = temp_name(target);
  // symlink_status does not follow a link, so the link itself is removed and not what it points
  // to. A folder of that name stays.
  const fs::file_type t = fs::symlink_status(tmp, ec).type();
  if (t == fs::file_type::regular || t == fs::file_type::symlink) fs::remove(tmp, ec);
}

bool may_replace(const std::string& target) {
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(target, ec).type();
  if (type == fs::file_type::not_found || type == fs::file_type::symlink) return true;
  if (type != fs::file_type::regular) return false;
  // Opening for both reading and writing neither creates nor empties the file, so the probe leaves
  // its content alone.
  std::ofstream probe(target, std::ios::binary | std::ios::in | std::ios::out);
  return !probe.fail();
}

bool stage_file(const std::string& target, std::string_view bytes, bool flush) {
  const std::string tmp = temp_name(target);
  // log_text sets the flag, so it has to run before its log is staged. The refusal comes before a
  // temporary file is made and clears the flag.
  if (torn_log && target.size() > 4 && target.compare(target.size() - 4, 4, ".log") == 0) {
    torn_log = false;
    return false;
  }
  bool ok;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a full disk may show only now; fail is asked
    // afterwards for that reason.
    out.close();
    ok = !out.fail();
  }
  if (ok && flush) ok = sync_file(tmp);
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

bool flush_files(const std::vector<std::string>& temps) {
  bool ok = true;
  // sync_file stands on the left so that it runs for every file, even after one has failed.
  for (const std::string& t : temps) ok = sync_file(t) && ok;
  return ok;
}

bool place_file(const std::string& target) { return replace_file(temp_name(target), target); }

bool flush_folder(const std::string& path_in_folder) {
#ifdef _WIN32
  (void)path_in_folder;
  return true;
#else
  // A bare file name has an empty parent path; the current folder is then meant. Syncing the
  // folder makes a rename in it last through a power loss.
  const std::string folder = fs::path(path_in_folder).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#endif
}

namespace {

// What the registration printed; shown if it ends the process.
std::ostringstream& registration_text() {
  static std::ostringstream text;
  return text;
}
// True only while mod_scenery runs, so the exit handler stays silent when the process ends at
// another time.
bool registering = false;

void registration_ended_process() {
  if (!registering) return;
  std::fputs(registration_text().str().c_str(), stderr);
}

}  // namespace

const char* register_area(bool& added) {
  static std::istringstream no_input;
  // This use creates the static stream before atexit is called. Exit works in reverse order, so
  // the handler runs while the stream still exists.
  registration_text().str({});
  std::atexit(registration_ended_process);
  registering = true;
  use_console(&no_input, &registration_text());
  mod_scenery();
  use_console(nullptr, nullptr);
  registering = false;
  // The result is read from the printed words: a change to the "updated" message in the
  // registration would change added too.
  added = registration_text().str().find("updated") != std::string::npos;
  return nullptr;
}
