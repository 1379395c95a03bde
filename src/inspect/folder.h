// The simulator's folder as Windows sees it: names in any letter case.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The entry of folder dir named name, or the one whose name differs from it
// only in letter case (the first in byte order, should there be several).
// A folder that cannot be listed still gives name itself when it exists;
// error, when given, receives the reason it could not be listed.
std::optional<std::string> find_entry(const std::string& dir, const std::string& name,
                                      std::string* error = nullptr);

struct scenery_files {
  bool found = false;  // scenedb/scenery exists, or scenedb cannot be searched (see error)
  std::string folder;  // its path, e.g. "scenedb/scenery" ("scenedb\scenery" on Windows)
  std::string error;   // why it cannot be listed; empty when it was
  std::vector<std::string> names;  // its .bgl files, in name order
};

// The files named *.bgl (any letter case, ".bgl" itself too) in
// scenedb/scenery of the working directory, sorted by name without regard
// to letter case.
scenery_files list_scenery_files();
