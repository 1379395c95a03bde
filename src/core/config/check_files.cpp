#include <cstring>
#include <string>

#include "case_path.h"
#include "config/config.h"
#include "durable_file.h"
#include "file_io.h"
#include "scenery/scenery_path.h"

bool list_readable() {
  // Only a regular file holds a list: a folder opens on some systems but
  // holds no text, a pipe holds the open, a device may never end.
  return os_file::open_read(case_path("scenery.cfg")).is_open();
}

const char* check_files(const char fname[]) {
  char path[path_size];
  form_path(fname, path);
  const std::string bgl = path;
  const std::string log = log_path(bgl);
  // Left by a run that was killed: the lock says no other run is writing.
  clear_temp(bgl);
  clear_temp(log);
  // The scenery file's temporary file shows that the folder takes new files;
  // nothing of the earlier files changes before the new ones are whole.
  if (!may_replace(bgl) || !may_replace(log) || !stage_file(bgl, "", false))
    return "Cannot open output file";

  if (!list_readable()) {
    clear_temp(bgl);
    return "File SCENERY.CFG not found";
  }
  return nullptr;
}
