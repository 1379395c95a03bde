// korvelix-import in a real terminal: tmux runs it in a pane and the screen
// is read back. On a terminal a progress line counts the files; piped, the
// output has none. KORVELIX_IMPORT_BINARY and KORVELIX_LAUNCHER point the run
// at another build (the Windows one under Wine).
#include <gtest/gtest.h>

#include <string>

#include "support/program.h"
#include "support/support.h"
#include "support/tmux.h"

namespace {

const tmux_server tmux("korvelix-import-terminal");

std::string launch_command() {
  const std::string launcher = setting("KORVELIX_LAUNCHER", "");
  return (launcher.empty() ? "" : launcher + " ") +
         quoted(setting("KORVELIX_IMPORT_BINARY", KORVELIX_IMPORT_DEFAULT_BINARY));
}

class terminal : public tmux_test {
 protected:
  terminal() : tmux_test(tmux) {}
};

TEST_F(terminal, import_counts_the_files_on_a_terminal_only) {
  scratch_dir dir;
  write_file("scenery.cfg", "[Area.001]\r\nTitle=Base\r\nLayer=1\r\n");
  std::string csv = "type,ident,name,latitude,longitude,frequency,range_nm\n";
  for (int i = 0; i < 20; ++i)
    csv += "NDB,N" + std::to_string(i) + ",Station," + std::to_string(40 + i) + ",10," +
           std::to_string(300 + i) + ",25\n";
  write_file("stations.csv", csv);
  const std::string summary =
      "20 written (0 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over; area "
      "\"Navigational Updates\" registered.";

  tmux("new-session -d -s import -x 160 -y 40 " +
       quoted(pane_command(launch_command() + " stations.csv")));
  tmux.wait_for_exit("import");
  const std::string screen = joined(tmux.screen_lines("import"));
  ASSERT_NE(std::string::npos, screen.find("[exit 0]")) << screen;
  EXPECT_NE(std::string::npos, screen.find("Writing 20 of 20\n" + summary)) << screen;

  // Windows writes its lines with CR LF.
  const std::string piped = lf_line_ends(output_of(launch_command() + " stations.csv"));
  EXPECT_EQ(std::string::npos, piped.find("Writing")) << piped;
  EXPECT_NE(std::string::npos,
            piped.find("20 written (20 replaced), 0 refused, 0 not written, 0 damaged, 0 passed "
                       "over; area \"Navigational Updates\" already registered.\n"))
      << piped;
}

}  // namespace
