// Names in any letter case on a file system that tells cases apart.
#include "case_path.h"
#include "file_io.h"
#include "scenery/scenery_path.h"

namespace {

// The name in folder that differs from name only in letter case, or "".
std::string other_case(const std::string& folder, const std::string& name) {
  return name_in_any_case(list_folder(folder.empty() ? "." : folder).names, name);
}

}  // namespace

std::string case_path(const std::string& path) {
  std::string done;  // the part looked up, with its '/' at the end
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    const std::string name = path.substr(from, slash - from);
    if (!name.empty() && name != "." && name != ".." && !path_exists(done + name)) {
      const std::string other = other_case(done, name);
      if (other.empty()) return done + path.substr(from);
      done += other;
    } else {
      done += name;
    }
    if (slash == path.size()) break;
    done += '/';
    from = slash + 1;
  }
  return done;
}

const char path_separator = '/';
const char scenery_prefix[] = "./scenedb/scenery/";
