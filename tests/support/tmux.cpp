/*
 * Drives a private tmux server through shell commands and turns its panes into lines of text.
 * pane_command wraps the program so that its exit status ends up on the screen, where
 * wait_for_exit looks for it. Each call starts a tmux client and returns what it printed, so a
 * tmux error comes back as text, not as a failure.
 */
#include "support/tmux.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/support.h"

const char utf8_locale[] = "env LC_ALL= LC_CTYPE= LANG=C.UTF-8 WINEDEBUG=-all ";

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

std::string pane_command(const std::string& program) {
  // The status is saved before echo overwrites $?. The bare echo ends a last output line that
  // lacks its LF, so "[exit" starts a line.
  return "cd " + quoted(std::filesystem::current_path().string()) + " && " + utf8_locale + program +
         "; s=$?; echo; echo \"[exit $s]\"; exec sleep 600";
}

tmux_server::tmux_server(const std::string& name)
    : socket_(name + "-" + std::to_string(getpid())) {}

std::string tmux_server::operator()(const std::string& args) const {
  return output_of("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
}

std::vector<std::string> tmux_server::screen_lines(const std::string& session) const {
  // -J joins wrapped lines but keeps trailing spaces, hence the trimming below.
  const std::string text = (*this)("capture-pane -p -J -S - -t " + session);
  std::vector<std::string> lines = split_lines(text);
  for (auto& line : lines) line = std::string(without_trailing_blanks(line));
  return lines;
}

bool tmux_server::wait_for_exit(const std::string& session) const {
  return wait_for(session, [](const std::string& l) { return l.rfind("[exit ", 0) == 0; });
}

std::string last_line(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (!it->empty()) return *it;
  return "";
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

void tmux_test::SetUp() {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "tmux is not installed: no terminal to run the program in";
}

void tmux_test::TearDown() { server_("kill-server"); }
