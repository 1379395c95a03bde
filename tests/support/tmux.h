// Programs in a real terminal, as a user meets them: tmux runs them in a pane
// and the screen is read back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A wait for the screen gives up when the screen has shown the same text for
// still_patience without passing the test: the program answers in
// milliseconds, so a prompt that is not there by then will not come. While
// the screen is still empty the program is starting (Wine starts slowly):
// that may take up to start_patience, and no wait lasts longer.
constexpr auto still_patience = std::chrono::seconds(5);
constexpr auto start_patience = std::chrono::seconds(60);

// The words that set the locale of a run to UTF-8, whatever the caller's,
// and keep Wine quiet; a command follows them.
extern const char utf8_locale[];

// What command, run by the shell, writes on its standard output.
std::string output_of(const std::string& command);

// The shell command for a pane: program (shell words) in the working
// directory with the UTF-8 locale, then "[exit N]" on a line of its own, and
// the pane kept open for its screen to be read.
std::string pane_command(const std::string& program);

// The tmux server of this test process alone: on its own socket (name and
// the process id), with no user setup, apart from any tmux the tests run in.
class tmux_server {
 public:
  explicit tmux_server(const std::string& name);

  // tmux with args (shell words): what it writes, errors included.
  std::string operator()(const std::string& args) const;

  // The screen's lines, trailing blanks dropped, scrolled-off lines included.
  std::vector<std::string> screen_lines(const std::string& session) const;

  // Waits until the last line on the screen passes test; false when the
  // screen stays as it is, or empty, for too long first (see
  // still_patience).
  template <class Test>
  bool wait_for(const std::string& session, Test test) const;

  // Waits until the pane's program has ended: "[exit N]" is the last line.
  bool wait_for_exit(const std::string& session) const;

 private:
  std::string socket_;
};

// The last line that is not empty, or "".
std::string last_line(const std::vector<std::string>& lines);

// The lines, each ended by LF.
std::string joined(const std::vector<std::string>& lines);

// A test on server's screens: skipped openly where tmux is missing, the
// server ended after each test.
class tmux_test : public testing::Test {
 protected:
  explicit tmux_test(const tmux_server& server) : server_(server) {}
  void SetUp() override;
  void TearDown() override;

 private:
  const tmux_server& server_;
};

template <class Test>
bool tmux_server::wait_for(const std::string& session, Test test) const {
  const auto start = std::chrono::steady_clock::now();
  auto changed = start;
  std::vector<std::string> seen;
  for (;;) {
    const std::vector<std::string> lines = screen_lines(session);
    const std::string last = last_line(lines);
    if (test(last)) return true;
    const auto now = std::chrono::steady_clock::now();
    if (lines != seen) {
      seen = lines;
      changed = now;
    }
    if (now - start > start_patience) return false;
    if (!last.empty() && now - changed > still_patience) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
