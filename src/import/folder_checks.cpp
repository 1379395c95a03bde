#include "import/folder_checks.h"

#include "config/config.h"
#include "config/folder_lock.h"
#include "durable_file.h"
#include "scenery/scenery_path.h"

namespace {

// Whether the scenery folder takes a new file: a temporary file staged and
// removed at once, as korvelix stages its scenery file's. The name has no
// ".bgl" or ".log", so it is no station's.
bool scenery_folder_takes_files() {
  char probe[path_size];
  form_path("korvelix-import", probe);
  const bool staged = stage_file(probe, "", false);
  clear_temp(probe);
  return staged;
}

}  // namespace

const char* check_folder() {
  const bool locked = lock_folder();
  if (locked) clear_stale_temporaries();
  if (!scenery_folder_takes_files()) return "Cannot open output file";
  if (!list_readable()) return "File SCENERY.CFG not found";
  // A run without the lock could mix its files and its block with another's.
  if (!locked) return "Cannot lock file SCENERY.CFG";
  return nullptr;
}
