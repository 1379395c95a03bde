/*
 * Lists the scenery folder once and answers from that snapshot whether a station's files are
 * there, going back to the file system only for a name in the list or when the listing failed.
 */
#include "import/folder_names.h"

#include "case_path.h"
#include "file_io.h"
#include "scenery/scenery_path.h"

scenery_names::scenery_names() {
  char found[path_size];
  form_path("", found);
  folder_ = found;
  const folder_listing listing = list_folder(folder_);
  for (const std::string& name : listing.names) present_.insert(lower_ascii(name));
  // A listing that ended in an error may lack names, so absence from it proves nothing.
  listed_ = listing.error.empty();
}

void scenery_names::paths(const std::string& base, std::string& bgl, std::string& log,
                          bool& existed) const {
  // Without a whole listing every name is looked up.
  if (listed_ && present_.count(lower_ascii(base + ".bgl")) == 0 &&
      present_.count(lower_ascii(base + ".log")) == 0) {
    bgl = folder_ + base + ".bgl";
    log = folder_ + base + ".log";
    existed = false;
    return;
  }
  char found[path_size];
  form_path((base + ".bgl").c_str(), found);
  bgl = found;
  log = log_path(bgl);
  existed = path_exists(bgl) || path_exists(log);
}
