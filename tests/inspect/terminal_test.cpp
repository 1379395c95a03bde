// korvelix-inspect in a real terminal: tmux runs it in a pane whose locale is
// UTF-8 and the screen is read back. The file's Windows-1252 reaches the
// screen as UTF-8, and so does the same report piped; JSON is shown as its
// UTF-8.
// KORVELIX_INSPECT_BINARY and KORVELIX_LAUNCHER point the run at another
// build (the Windows one under Wine).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/support.h"
#include "support/tmux.h"
#include "written.h"

namespace {

const tmux_server tmux("korvelix-inspect-terminal");

std::string launch_command() {
  const std::string launcher = setting("KORVELIX_LAUNCHER", "");
  return (launcher.empty() ? "" : launcher + " ") +
         quoted(setting("KORVELIX_INSPECT_BINARY", KORVELIX_INSPECT_DEFAULT_BINARY));
}

const entry_row ndb = {"ndb", 3,     false,           316, -1, 33, 56, 40, 1, 151, 10, 5, 50, 0,
                       20,    "BJO", "Bj\xF8rn\xF8ya"};

class terminal : public tmux_test {
 protected:
  terminal() : tmux_test(tmux) {}
};

// The screen of a pane of its own that ran the inspector with args, once it
// has ended.
std::string screen_of(const std::string& session, const std::string& args) {
  tmux("new-session -d -s " + session + " -x 160 -y 60 " +
       quoted(pane_command(launch_command() + " " + args)));
  tmux.wait_for_exit(session);
  return joined(tmux.screen_lines(session));
}

TEST_F(terminal, inspect_shows_the_files_characters_in_utf8) {
  const std::string bytes = written_file(entry_of(ndb));
  scratch_dir dir;
  write_file("bjo.bgl", bytes);
  const std::string screen = screen_of("inspect", "bjo.bgl");
  ASSERT_NE(std::string::npos, screen.find("[exit 0]")) << screen;
  EXPECT_NE(std::string::npos, screen.find("NDB at position S 33\xC2\xB0, 56', 40\" ,")) << screen;
  EXPECT_NE(std::string::npos, screen.find("Name: Bj\xC3\xB8rn\xC3\xB8ya .")) << screen;

  // Piped under the UTF-8 locale: UTF-8 as well, so that grep and less read
  // text. The Windows build writes a redirected report as korvelix writes
  // its console: the files' Windows-1252.
  const bool windows = !setting("KORVELIX_LAUNCHER", "").empty();
  const std::string piped = output_of(utf8_locale + launch_command() + " bjo.bgl");
  EXPECT_NE(std::string::npos,
            piped.find(windows ? "S 33\xB0, 56', 40\"" : "S 33\xC2\xB0, 56', 40\""))
      << piped;
  EXPECT_NE(std::string::npos,
            piped.find(windows ? "Name: Bj\xF8rn\xF8ya ." : "Name: Bj\xC3\xB8rn\xC3\xB8ya ."))
      << piped;

  // JSON is UTF-8 bytes, on the screen shown once as what they are.
  const std::string json = screen_of("json", "--json bjo.bgl");
  ASSERT_NE(std::string::npos, json.find("[exit 0]")) << json;
  EXPECT_NE(std::string::npos, json.find("\"name\": \"Bj\xC3\xB8rn\xC3\xB8ya\"")) << json;
}

// Names and IDs that hold escape sequences, a newline and the bytes that stand
// for C1 controls: each shown as \xNN, so the screen keeps every line of the
// report and nothing forges one.
TEST_F(terminal, inspect_escapes_names_and_controls) {
  scratch_dir dir;
  entry_row hostile = ndb;
  hostile.id = "\x81\x8D\x8F";
  hostile.name = "N\x90\x9D\x1B[2J";
  const std::string plain = written_file(entry_of(ndb));
  std::filesystem::create_directories("scenedb/scenery");
  write_file("scenedb/scenery/c1.bgl", written_file(entry_of(hostile)));
  const bool linux_names = setting("KORVELIX_LAUNCHER", "").empty();
  if (linux_names) {
    // Names of control characters are the Linux build's: Windows has none.
    write_file("scenedb/scenery/\x1B[2J\x1B[Hok.bgl", plain);
    write_file("scenedb/scenery/two\nlines.bgl", plain);
  } else {
    write_file("scenedb/scenery/plain.bgl", plain);
  }
  tmux("new-session -d -s escapes -x 200 -y 60 " + quoted(pane_command(launch_command())));
  tmux.wait_for_exit("escapes");
  const std::vector<std::string> lines = tmux.screen_lines("escapes");
  const std::string screen = joined(lines);
  ASSERT_NE(std::string::npos, screen.find("[exit 0]")) << screen;
  // The table's head is still the first line: nothing cleared the screen.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(0u, lines.front().find("File ")) << screen;
  EXPECT_NE(std::string::npos, screen.find("\\x81\\x8D\\x8F")) << screen;
  EXPECT_NE(std::string::npos, screen.find("N\\x90\\x9D\\x1B[2J")) << screen;
  if (linux_names) {
    EXPECT_NE(std::string::npos, screen.find("scenedb/scenery/\\x1B[2J\\x1B[Hok.bgl  yes"))
        << screen;
    EXPECT_NE(std::string::npos, screen.find("scenedb/scenery/two\\x0Alines.bgl")) << screen;
  }
  EXPECT_EQ(std::string::npos, screen.find("\x1B")) << screen;
}

}  // namespace
