/*
 * Reads the scenery list once for both the scan and the backup: where a backup may be made, each
 * block read also goes to a temporary file, which takes the backup's name only after it is whole,
 * flushed and closed. The result is a failure message, or null when nothing failed.
 */
#include "config/registration.h"
#include "durable_file.h"
#include "file_io.h"

namespace {

const char cannot_back_up[] = "Cannot write file SCENERY.ORG";

}  // namespace

const char* kopiere_scenery(const std::string& cfg, const std::string& org, cfg_reading& read) {
  const replace_check check = check_replace(org);
  if (check == replace_check::failed) return cannot_back_up;
  const bool backup = check == replace_check::may;
  clear_temp(org);
  os_file out001;
  if (backup) {
    out001 = os_file::create_new(temp_name(org));
    if (!out001.is_open()) return cannot_back_up;
  }
  const auto give_up = [&](const char* failed) {
    out001.close();
    if (backup) clear_temp(org);
    return failed;
  };

  text_reader in001;
  open_text(in001, cfg.c_str());
  file_identity before;
  if (!in001.file.is_open() || !in001.file.identity(before))
    return give_up("Cannot update file SCENERY.CFG");
  in001.copy = backup ? &out001 : nullptr;
  scan_text(in001, read.scan, true, true);
  // Goes on past a byte 0x1A, where the scan's text ends, so the copy gets the bytes behind it
  // too.
  read_to_end(in001);
  if (in001.failed || !in001.file.identity(read.id)) return give_up("Cannot update file SCENERY.CFG");
  read.stable = before == read.id;
  if (!backup) return nullptr;
  if (in001.copy_failed || !out001.flush() || !out001.close()) return give_up(cannot_back_up);
  // Null without a new backup: the temporary file is removed and the old backup stays.
  if (read.scan.registered || !read.stable) return give_up(nullptr);
  // Both files are closed first: Windows renames no file that is open.
  in001.file.close();
  if (!place_file(org) || !flush_folder(org)) return give_up(cannot_back_up);
  return nullptr;
}
