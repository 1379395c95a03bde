// The simulator's folder as Windows sees it: names in any letter case.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The entry of folder dir named name, or the one whose name differs from it
// only in letter case (the first in byte order, should there be several).
std::optional<std::string> find_entry(const std::string& dir, const std::string& name);

struct scenery_files {
  bool found = false;              // scenedb/scenery exists
  std::string folder;              // its path as found, e.g. "scenedb/scenery"
  std::vector<std::string> names;  // its .bgl files, in name order
};

// The .bgl files (any letter case) in scenedb/scenery of the working
// directory, sorted by name without regard to letter case.
scenery_files list_scenery_files();
