// One whole-program case as the runner sees it: the files of the bases that
// the case names in "uses", in that order, with the case's own files over
// them. README.md beside this file describes the layout.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Where a file of a case comes from.
struct case_source {
  std::filesystem::path path;    // the file itself
  std::filesystem::path origin;  // the folder of the case or base that holds it
  bool hex = false;              // NAME.hex standing for NAME
};

struct case_def {
  std::string name;           // "cfg/number_007"
  std::filesystem::path dir;  // the case's own folder
  bool handwritten = false;   // never blessed
  // By the path the file has in the effective case: "input", "setup",
  // "before/scenery.cfg", "expect/stdout", "expect/after/scenedb/scenery/x.bgl"
  // (written x.bgl.hex), ... Notes and "uses" are not part of it.
  std::map<std::string, case_source> files;

  bool has(const std::string& key) const { return files.count(key) != 0; }
  // The bytes the key stands for (hex decoded), or fallback without one.
  std::string bytes(const std::string& key, const std::string& fallback = "") const;
};

// The cases below root: every folder root/CONCERN/CASE, sorted by name.
std::vector<std::string> case_names(const std::filesystem::path& root);

// The case root/name with its bases from bases_root; throws
// std::runtime_error for a base that does not exist, a loop of bases or a
// handwritten case that uses bases.
case_def load_case(const std::filesystem::path& root, const std::filesystem::path& bases_root,
                   const std::string& name);
