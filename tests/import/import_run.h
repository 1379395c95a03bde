// korvelix-import run as its users run it, in a throwaway simulator folder
// with a real scenery.cfg: the console, the exit status and every file.
// KORVELIX_IMPORT_BINARY and KORVELIX_LAUNCHER point it at another build.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/program.h"
#include "support/support.h"

struct result {
  int status = -1;
  std::string out, err;
};

inline program importer() {
  return {setting("KORVELIX_IMPORT_BINARY", KORVELIX_IMPORT_DEFAULT_BINARY),
          setting("KORVELIX_LAUNCHER", "")};
}

// A simulator folder with a real scenery.cfg.
class sim_folder {
 public:
  explicit sim_folder(const std::string& tag, const std::filesystem::path& parent = {})
      : dir_(tag, parent) {
    std::filesystem::create_directories(path() / "scenedb" / "scenery");
    std::filesystem::copy_file(std::string(KORVELIX_REALDATA) + "/scenery_fsw_alts5.cfg",
                               path() / "scenery.cfg");
  }
  std::filesystem::path path() const { return dir_.path(); }
  std::filesystem::path scenery() const { return path() / "scenedb" / "scenery"; }

  result run(const std::string& args, const std::string& prefix = "") const {
    result r;
    const std::filesystem::path out = path() / ".." / (path().filename().string() + ".out");
    const std::filesystem::path err = path() / ".." / (path().filename().string() + ".err");
    r.status = run_shell("cd " + quoted(path().string()) + " && " + prefix + importer().command() +
                         " " + args + " > " + quoted(out.string()) + " 2> " + quoted(err.string()));
    // Windows writes its console lines with CR LF.
    r.out = lf_line_ends(read_file(out.string()));
    r.err = lf_line_ends(read_file(err.string()));
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }

  // Every file below the folder with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path()))
      if (e.is_regular_file())
        all[std::filesystem::relative(e.path(), path()).string()] = read_file(e.path().string());
    return all;
  }

 private:
  throwaway_dir dir_;
};
