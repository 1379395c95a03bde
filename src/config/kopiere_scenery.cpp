#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "case_path.h"
#include "config/config.h"
#include "config/replace_file.h"
#include "config/text_lines.h"
#include "console.h"

namespace fs = std::filesystem;

namespace {

// What stands at org may give way to a backup: nothing, a link (the link
// goes, whatever it leads to), or a file that may be written. A
// write-protected file, a folder or a device stays as it is, and the run
// goes on without a backup.
bool may_replace(const std::string& org) {
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(org, ec).type();
  if (type == fs::file_type::not_found || type == fs::file_type::symlink) return true;
  if (type != fs::file_type::regular) return false;
  std::ofstream probe(org, std::ios::binary | std::ios::in | std::ios::out);
  return !probe.fail();
}

// name, or name with a number behind it, whichever is free: whatever stands
// there already stays, and no link there is written through.
std::string free_name(const std::string& name) {
  std::string free = name;
  std::error_code ec;
  for (int n = 1; fs::symlink_status(free, ec).type() != fs::file_type::not_found; ++n)
    free = name + std::to_string(n);
  return free;
}

[[noreturn]] void cannot_back_up(const std::string& tmp) {
  std::error_code ec;
  fs::remove(tmp, ec);
  end_run("Cannot write file SCENERY.ORG - Program terminated ! \n");
}

}  // namespace

void kopiere_scenery() {
  const std::string org = case_path("scenery.org");
  if (!may_replace(org)) return;

  // The copy is made beside the old backup and takes its place only when
  // whole: a disk that fills up leaves the old backup, not half a new one.
  const std::string tmp = free_name(org + ".korvelix-new");
  bool whole = false;
  {
    text_reader in001;
    open_text(in001, case_path("scenery.cfg").c_str());
    std::ofstream out001(tmp, std::ios::binary | std::ios::trunc);
    // Lines are copied whole however long they are.
    copy_lines(in001, out001);
    out001.close();
    whole = !out001.fail();
  }
  // Both files are closed first: Windows renames no file that is open.
  if (!whole || !replace_file(tmp, org)) cannot_back_up(tmp);
}
