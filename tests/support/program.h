// Running the program under test from a shell, as the whole-program runners
// do: a throwaway folder, the command line, the exit status.
#pragma once

#include <filesystem>
#include <string>

// A fresh folder "korvelix-TAG-XXXXXX" in parent (by default the system's
// temporary folder), removed with all it holds when the object ends. With
// KEEP=1 in the environment the folder of a failed test stays and its name
// is printed.
class throwaway_dir {
 public:
  explicit throwaway_dir(const std::string& tag, const std::filesystem::path& parent = {});
  ~throwaway_dir();
  throwaway_dir(const throwaway_dir&) = delete;
  throwaway_dir& operator=(const throwaway_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The program the runners start: KORVELIX_BINARY (by default this build's
// korvelix), through KORVELIX_LAUNCHER when that is set (wine for the Windows
// build).
struct program {
  std::string binary;
  std::string launcher;

  bool launched() const { return !launcher.empty(); }
  // The shell words that start it.
  std::string command() const;
};

program program_under_test(const char* default_binary);

// The run as the unprivileged user 65534. Wine keeps its prefix in the
// user's home, which that user lacks: the Windows leg makes one in the build
// folder before the cases start and names it in KORVELIX_WINE_HOME_NOBODY,
// with the prefix in .wine and in tmp the user's temporary folder, which
// also holds the throwaway folder (Wine opens the working folder by its full
// path, and the caller's temporary folder may be closed to that user).
struct nobody_run {
  std::string prefix;            // in front of the command
  std::filesystem::path parent;  // of the throwaway folder; empty: the usual place
  std::string missing;           // why it cannot be made
};

nobody_run as_nobody(const program& p);

// Runs command with sh: its exit status, or -1 when it did not exit by itself.
int run_shell(const std::string& command);

// The console text of a run with CR LF read as LF, as the Windows build ends
// its console lines.
std::string lf_line_ends(const std::string& console);
