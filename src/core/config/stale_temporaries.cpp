// What a killed run may have left: the temporary files of the careful
// writes, beside the scenery file, the log and the backup.
#include <string>

#include "case_path.h"
#include "config/folder_lock.h"
#include "durable_file.h"
#include "file_io.h"
#include "scenery/scenery_path.h"

namespace {

void clear_in(const std::string& folder) {
  const std::string suffix = temp_name("");
  for (const std::string& name : list_folder(folder).names)
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      remove_file(folder + name);
}

}  // namespace

void clear_stale_temporaries() {
  clear_in(case_path(scenery_prefix));
  clear_in(std::string(".") + path_separator);
}
