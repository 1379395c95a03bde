#include "inspect/folder.h"

#include <algorithm>
#include <filesystem>

#include "case_path.h"

namespace fs = std::filesystem;

namespace {

bool name_before(const std::string& a, const std::string& b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return lower_ascii(a[i]) < lower_ascii(b[i]);
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool is_bgl(const std::string& name) {
  return name.size() > 4 && same_name_any_case(name.substr(name.size() - 4), ".bgl");
}

}  // namespace

std::optional<std::string> find_entry(const std::string& dir, const std::string& name) {
  // The names as the folder lists them, so that every platform shows the
  // same; the exact name first.
  std::error_code ec;
  std::optional<std::string> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry == name) return entry;
    if (same_name_any_case(entry, name) && (!found || entry < *found)) found = entry;
  }
  if (!found && fs::exists(fs::path(dir) / name, ec)) found = name;
  return found;
}

scenery_files list_scenery_files() {
  scenery_files s;
  const auto scenedb = find_entry(".", "scenedb");
  if (!scenedb) return s;
  const auto scenery = find_entry(*scenedb, "scenery");
  if (!scenery) return s;
  s.folder = *scenedb + "/" + *scenery;
  std::error_code ec;
  if (!fs::is_directory(s.folder, ec)) return s;
  s.found = true;
  for (fs::directory_iterator it(s.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    // Folders named .bgl are passed over; everything else is looked at.
    if (is_bgl(name) && !it->is_directory(type_ec)) s.names.push_back(name);
  }
  std::sort(s.names.begin(), s.names.end(), name_before);
  return s;
}
