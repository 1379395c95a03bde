#include "inspect/folder.h"

#include <algorithm>

#include "case_path.h"
#include "file_io.h"

namespace {

unsigned char lower_byte(char c) { return static_cast<unsigned char>(lower_ascii(c)); }

// By bytes as unsigned, so that every platform sorts alike.
bool name_before(const std::string& a, const std::string& b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (lower_byte(a[i]) != lower_byte(b[i])) return lower_byte(a[i]) < lower_byte(b[i]);
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool is_bgl(const std::string& name) {
  return name.size() >= 4 && same_name_any_case(name.substr(name.size() - 4), ".bgl");
}

}  // namespace

std::optional<std::string> find_entry(const std::string& dir, const std::string& name,
                                      std::string* error) {
  // The names as the folder lists them, so that every platform shows the
  // same; the exact name first.
  const folder_listing l = list_folder(dir);
  if (error != nullptr) *error = l.error;
  const std::string found = name_in_any_case(l.names, name);
  if (!found.empty()) return found;
  if (path_exists(joined_path(dir, name))) return name;
  return std::nullopt;
}

scenery_files list_scenery_files() {
  scenery_files s;
  const auto scenedb = find_entry(".", "scenedb");
  std::string error;
  const auto scenery = scenedb ? find_entry(*scenedb, "scenery", &error) : std::nullopt;
  s.folder = joined_path(scenedb.value_or("scenedb"), scenery.value_or("scenery"));
  if (!scenery) {
    // scenedb is there but cannot be searched: its reason, not "no folder".
    s.found = scenedb && !error.empty();
    s.error = error;
    return s;
  }
  s.found = true;
  folder_listing l = list_folder(s.folder, true);
  s.error = l.error;
  l.names.erase(std::remove_if(l.names.begin(), l.names.end(),
                               [](const std::string& n) { return !is_bgl(n); }),
                l.names.end());
  s.names = std::move(l.names);
  std::sort(s.names.begin(), s.names.end(), name_before);
  return s;
}
