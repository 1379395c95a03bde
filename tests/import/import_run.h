// korvelix-import run as its users run it, in a throwaway simulator folder
// with a real scenery.cfg: the console, the exit status and every file.
// KORVELIX_IMPORT_BINARY and KORVELIX_LAUNCHER point it at another build. The
// runs are made in a user's usual UTF-8 locale, whatever the caller's.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "encodings/cp1252.h"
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

  // prefix: words in front of the command (a locale of "env LC_ALL=C "
  // overrides the UTF-8 one). The Windows build writes its texts for a
  // person in Windows-1252 when they are redirected, as korvelix writes its
  // console; they are read in the UTF-8 of the Linux build under its UTF-8
  // locale, so that both builds meet the same expected outputs. JSON is
  // UTF-8 on both, and --answers the Windows-1252 that korvelix reads.
  result run(const std::string& args, const std::string& prefix = "") const {
    const std::filesystem::path out = path() / ".." / (path().filename().string() + ".out");
    result r = run_into(args, "> " + quoted(out.string()), prefix);
    // Windows writes its console lines with CR LF.
    r.out = lf_line_ends(read_file(out.string()));
    const bool bytes =
        args.find("--json") != std::string::npos || args.find("--answers") != std::string::npos;
    if (importer().launched() && !bytes) r.out = cp1252_to_utf8(r.out);
    std::filesystem::remove(out);
    return r;
  }

  // A run whose standard output goes where output (shell words) sends it:
  // "> /dev/full", "| head -n 1"; before: shell words in front of the run.
  result run_into(const std::string& args, const std::string& output,
                  const std::string& prefix = "", const std::string& before = "") const {
    result r;
    const std::filesystem::path err = path() / ".." / (path().filename().string() + ".err");
    const std::filesystem::path status = path() / ".." / (path().filename().string() + ".status");
    run_shell("cd " + quoted(path().string()) + " && { " + before + "env LC_ALL=C.UTF-8 " + prefix +
              importer().command() + " " + args + " 2> " + quoted(err.string()) + "; echo $? > " +
              quoted(status.string()) + "; } " + output);
    const std::string code = read_file(status.string());
    r.status = code.empty() ? -1 : std::stoi(code);
    r.err = lf_line_ends(read_file(err.string()));
    if (importer().launched()) r.err = cp1252_to_utf8(r.err);
    std::filesystem::remove(err);
    std::filesystem::remove(status);
    return r;
  }

  // The scenery folder's file names, the record's and korvelix's included.
  std::set<std::string> scenery_names() const {
    std::set<std::string> all;
    for (const auto& e : std::filesystem::directory_iterator(scenery()))
      all.insert(e.path().filename().string());
    return all;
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
