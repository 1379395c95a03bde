/*
 * Builds the shell text that starts the program under test, runs commands through the shell and
 * reduces the wait status to a plain number. The environment picks binary and launcher, and
 * as_nobody looks at the resulting program value to decide whether the user switch needs a Wine
 * home as well. Paths go into commands quoted, but the launcher goes in bare, so it may hold
 * several shell words.
 */
#include "support/program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "support/support.h"

namespace fs = std::filesystem;

throwaway_dir::throwaway_dir(const std::string& tag, const fs::path& parent) {
  const fs::path in = parent.empty() ? fs::temp_directory_path() : parent;
  std::string templ = (in / ("korvelix-" + tag + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in templ's own buffer, so path_ can be taken from templ only after
  // the call.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + templ);
  path_ = templ;
}

throwaway_dir::~throwaway_dir() {
  if (testing::Test::HasFailure() && setting("KEEP", "0") == std::string("1")) {
    std::cout << "kept " << path_ << "\n";
    return;
  }
  // Cases take the write permission from folders; give it back first.
  run_shell("chmod -R u+rwX " + quoted(path_.string()) + " 2>/dev/null");
  // With an error_code a failed removal cannot throw out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string program::command() const {
  return launched() ? launcher + " " + quoted(binary) : quoted(binary);
}

program program_under_test(const char* default_binary) {
  return {setting("KORVELIX_BINARY", default_binary), setting("KORVELIX_LAUNCHER", "")};
}

int run_shell(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string lf_line_ends(const std::string& console) {
  std::string lf;
  // Only a CR directly before LF goes: "a\r\r\n" becomes "a\r\n", and a lone CR stays.
  for (std::size_t i = 0; i < console.size(); ++i)
    if (!(console[i] == '\r' && i + 1 < console.size() && console[i + 1] == '\n')) lf += console[i];
  return lf;
}

nobody_run as_nobody(const program& p) {
  nobody_run run{"setpriv --reuid=65534 --regid=65534 --clear-groups ", {}, ""};
  if (p.launched()) {
    const std::string home = setting("KORVELIX_WINE_HOME_NOBODY", "");
    if (home.empty()) {
      run.missing =
          "KORVELIX_WINE_HOME_NOBODY is unset: under a launcher the run as user 65534 needs a "
          "Wine home of its own, made before the cases (scripts/test-windows does)";
      // The prefix is only half built here, so missing must be looked at first.
      return run;
    }
    run.prefix += "env HOME=" + quoted(home) + " WINEPREFIX=" + quoted(home + "/.wine") +
                  " TMPDIR=" + quoted(home + "/tmp") + " ";
    run.parent = fs::path(home) / "tmp";
  }
  return run;
}
