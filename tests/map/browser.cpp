/*
 * Finds external tools on the search path and has headless Chromium draw an SVG file to a PNG. A
 * caller passes the path found by tool_path to render. The empty string means opposite things in
 * the two: not found in the first, success in the second.
 */
#include "browser.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/program.h"
#include "support/support.h"

std::string tool_path(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The bound includes the size so that the last entry, which has no colon after it, is handled
  // like the others; empty entries are skipped.
  for (std::size_t from = 0; from <= dirs.size();) {
    std::size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(from, to - from)) / name;
    if (to > from && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    from = to + 1;
  }
  return "";
}

bool tools_required() { return setting("KORVELIX_REQUIRE_BROWSER", "0") == "1"; }

std::string render(const std::string& chromium, const std::string& svg_path,
                   const std::string& png_path, int width, int height) {
  throwaway_dir profile("chromium");
  std::string command = ::quoted(chromium) +
                        " --headless --disable-gpu --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --force-device-scale-factor=1 --hide-scrollbars" +
                        std::string(::geteuid() == 0 ? " --no-sandbox" : "") +
                        " --user-data-dir=" + ::quoted(profile.path().string()) +
                        " --screenshot=" + ::quoted(png_path) +
                        " --window-size=" + std::to_string(width) + "," + std::to_string(height) +
                        " " + ::quoted("file://" + svg_path) + " >" +
                        ::quoted(profile.path().string() + "/log") + " 2>&1";
  int status = run_shell(command);
  // The log lies in the throwaway profile, so it is read before that folder goes.
  if (status != 0 || !std::filesystem::exists(png_path)) {
    return "chromium ended with " + std::to_string(status) + ":\n" +
           read_file(profile.path().string() + "/log");
  }
  return "";
}
