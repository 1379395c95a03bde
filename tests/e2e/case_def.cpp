/*
 * Builds a case by laying folders over each other in one map from key to source file. load_case
 * hands the case's folder to add_folder, which first recurses into the bases named in uses and
 * then adds the folder's own files, so a later entry replaces an earlier one under the same key.
 * Only paths are kept; bytes reads and decodes a file when asked, so it sees changes made on disk
 * since loading.
 */
#include "e2e/case_def.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "support/bgl_annotate.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const std::string after = "expect/after/";

std::vector<std::string> uses_of(const fs::path& folder) {
  std::vector<std::string> bases;
  std::istringstream in(read_file((folder / "uses").string()));
  for (std::string line; std::getline(in, line);) {
    // On a blank line the first erase removes everything; the second then gets npos + 1, which
    // wraps to 0, and erases nothing.
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line[0] != '#') bases.push_back(line);
  }
  return bases;
}

void add_folder(case_def& c, const fs::path& folder, const fs::path& bases_root, int depth) {
  // Loops are caught by depth alone: the case is at 0 and bases may nest down to 16, so a straight
  // chain of 17 bases throws too.
  if (depth > 16) throw std::runtime_error("bases use each other in a loop at " + folder.string());
  for (const auto& base : uses_of(folder)) {
    const fs::path dir = bases_root / base;
    if (!fs::is_directory(dir))
      throw std::runtime_error(folder.string() + " uses the base " + base + ", which " +
                               dir.string() + " does not hold");
    add_folder(c, dir, bases_root, depth + 1);
  }
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  // Directory order is unspecified. Sorted, x.bgl comes before x.bgl.hex, so the hex form wins if
  // a folder holds both.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::string key = fs::relative(path, folder).generic_string();
    if (key == "uses" || key == "notes.md" || key == "handwritten") continue;
    case_source source{path, folder, false};
    if (key.compare(0, after.size(), after) == 0 && ends_with(key, ".hex")) {
      key.resize(key.size() - 4);
      source.hex = true;
    }
    c.files[key] = source;
  }
}

}  // namespace

std::string case_def::bytes(const std::string& key, const std::string& fallback) const {
  const auto it = files.find(key);
  if (it == files.end()) return fallback;
  const std::string text = read_file(it->second.path.string());
  return it->second.hex ? from_hex(text) : text;
}

std::vector<std::string> case_names(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& concern : fs::directory_iterator(root)) {
    if (!concern.is_directory()) continue;
    for (const auto& entry : fs::directory_iterator(concern.path()))
      if (entry.is_directory())
        names.push_back(concern.path().filename().string() + "/" +
                        entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

case_def load_case(const fs::path& root, const fs::path& bases_root, const std::string& name) {
  case_def c;
  c.name = name;
  c.dir = root / name;
  c.handwritten = fs::exists(c.dir / "handwritten");
  if (c.handwritten && fs::exists(c.dir / "uses"))
    throw std::runtime_error(name + " is written by hand and must hold all its files: no uses");
  add_folder(c, c.dir, bases_root, 0);
  return c;
}
