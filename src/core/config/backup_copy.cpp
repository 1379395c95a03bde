#include "config/registration.h"
#include "durable_file.h"
#include "file_io.h"

namespace {

const char cannot_back_up[] = "Cannot write file SCENERY.ORG";

}  // namespace

const char* kopiere_scenery(const std::string& cfg_name, const std::string& org_name, cfg_scan scan,
                            cfg_reading& read) {
  const replace_check check = check_replace(org_name);
  if (check == replace_check::failed) return cannot_back_up;
  const bool backing_up = check == replace_check::may;
  clear_temp(org_name);
  os_file backup;
  if (backing_up) {
    backup = os_file::create_new(temp_name(org_name));
    if (!backup.is_open()) return cannot_back_up;
  }
  const auto give_up = [&](const char* failed) {
    backup.close();
    if (backing_up) clear_temp(org_name);
    return failed;
  };

  text_reader cfg;
  open_text(cfg, cfg_name.c_str());
  file_identity before;
  if (!cfg.file.is_open() || !cfg.file.identity(before))
    return give_up("Cannot update file SCENERY.CFG");
  cfg.copy = backing_up ? &backup : nullptr;
  scan(cfg, read.scan);
  read_to_end(cfg);
  if (cfg.failed || !cfg.file.identity(read.id)) return give_up("Cannot update file SCENERY.CFG");
  read.stable = before == read.id;
  read.eot_last = cfg.last == '\x1A';
  if (!backing_up) return nullptr;
  if (cfg.copy_failed || !backup.flush() || !backup.close()) return give_up(cannot_back_up);
  if (read.scan.registered || !read.stable) return give_up(nullptr);
  // Both files are closed first: Windows renames no file that is open.
  cfg.file.close();
  if (!place_file(org_name) || !flush_folder(org_name)) return give_up(cannot_back_up);
  return nullptr;
}
