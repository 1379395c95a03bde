#include "import/folder_names.h"

#include <filesystem>

#include "case_path.h"
#include "scenery/scenery_path.h"

namespace fs = std::filesystem;

namespace {

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

scenery_names::scenery_names() {
  char found[path_size];
  form_path("", found);
  folder_ = found;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    present_.insert(lower_ascii(it->path().filename().string()));
  listed_ = !ec;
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
  existed = exists(bgl) || exists(log);
}
