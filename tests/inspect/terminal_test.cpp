// korvelix-inspect in a real terminal: tmux runs it in a pane whose locale is
// UTF-8 and the screen is read back. The file's Windows-1252 reaches the
// screen as UTF-8; the same report piped keeps its bytes.
// KORVELIX_INSPECT_BINARY and KORVELIX_LAUNCHER point the run at another
// build (the Windows one under Wine).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/support.h"
#include "written.h"

namespace fs = std::filesystem;

namespace {

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string tmux(const std::string& args) {
  static const std::string socket = "korvelix-inspect-terminal-" + std::to_string(getpid());
  return output_of("env -u TMUX tmux -L " + socket + " -f /dev/null " + args + " 2>&1");
}

std::string launch_command() {
  const std::string launcher = setting("KORVELIX_LAUNCHER", "");
  return (launcher.empty() ? "" : launcher + " ") +
         quoted(setting("KORVELIX_INSPECT_BINARY", KORVELIX_INSPECT_DEFAULT_BINARY));
}

const entry_row ndb = {"ndb", 3,     false,           316, -1, 33, 56, 40, 1, 151, 10, 5, 50, 0,
                       20,    "BJO", "Bj\xF8rn\xF8ya"};

class terminal : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed: no terminal to run the program in";
  }
  void TearDown() override { tmux("kill-server"); }
};

TEST_F(terminal, inspect_shows_the_files_characters_in_utf8) {
  const std::string bytes = written_file(entry_of(ndb));
  scratch_dir dir;
  write_file("bjo.bgl", bytes);
  const std::string command = "cd " + quoted(fs::current_path().string()) +
                              " && env LC_ALL= LC_CTYPE= LANG=C.UTF-8 WINEDEBUG=-all " +
                              launch_command() + " bjo.bgl; echo \"[exit $?]\"; exec sleep 600";
  tmux("new-session -d -s inspect -x 160 -y 60 " + quoted(command));
  std::string screen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < until) {
    screen = tmux("capture-pane -p -J -S - -t inspect");
    if (screen.find("[exit ") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(std::string::npos, screen.find("[exit 0]")) << screen;
  EXPECT_NE(std::string::npos, screen.find("NDB at position S 33\xC2\xB0, 56', 40\" ,")) << screen;
  EXPECT_NE(std::string::npos, screen.find("Name: Bj\xC3\xB8rn\xC3\xB8ya .")) << screen;

  // Piped: the bytes of the file and of the program's texts unchanged.
  const std::string piped = output_of("env LC_ALL= LC_CTYPE= LANG=C.UTF-8 WINEDEBUG=-all " +
                                      launch_command() + " bjo.bgl");
  EXPECT_NE(std::string::npos, piped.find("S 33\xB0, 56', 40\"")) << piped;
  EXPECT_NE(std::string::npos, piped.find("Name: Bj\xF8rn\xF8ya .")) << piped;
}

}  // namespace
