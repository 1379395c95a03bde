// korvelix-import in a real terminal: tmux runs it in a pane and the screen
// is read back, together with the bytes the program wrote to the terminal.
// On a terminal a progress line counts the stations written and refused,
// never shares a line with another text and is gone before the summary;
// piped, the output has none. KORVELIX_IMPORT_BINARY and KORVELIX_LAUNCHER
// point the run at another build (the Windows one under Wine). Control
// characters of an input reach the screen as \xNN.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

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

// Under Wine the console writes the screen its own way: only the screen is
// compared there, not the bytes.
bool launched() { return !setting("KORVELIX_LAUNCHER", "").empty(); }

// A station CSV of n NDBs; every refused_every-th (from the 4th on) is on a
// frequency the dialogue refuses.
std::string ndbs(int n, int refused_every) {
  std::string csv = "type,ident,name,latitude,longitude,frequency,range_nm\n";
  for (int i = 0; i < n; ++i) {
    const bool refused = refused_every > 0 && i % refused_every == 3;
    csv += "NDB,N" + std::to_string(i) + ",Station," + std::to_string(10 + i / 10) + "," +
           std::to_string(i % 10) + "," + (refused ? "1290" : std::to_string(300 + i)) + ",25\n";
  }
  return csv;
}

class terminal : public tmux_test {
 protected:
  terminal() : tmux_test(tmux) {}

  // Runs the importer with args in a pane whose bytes go to the file raw as
  // well; the program starts once the pipe is open. The screen at the end.
  std::string run_in_pane(const std::string& args) {
    tmux("new-session -d -s import -x 160 -y 60 " +
         quoted(pane_command("sh -c " + quoted("read go; exec " + launch_command() + " " + args))));
    const std::string raw = (std::filesystem::current_path() / "raw").string();
    tmux("pipe-pane -t import " + quoted("cat > " + quoted(raw)));
    tmux("send-keys -t import Enter");
    tmux.wait_for_exit("import");
    // The pipe may lag behind the screen by a little.
    for (int i = 0; i < 200 && read_file(raw).find("[exit ") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    raw_ = read_file(raw);
    // Without the empty line that the Enter leaves.
    const std::string screen = joined(tmux.screen_lines("import"));
    return screen.substr(screen.find_first_not_of('\n'));
  }

  std::string raw_;
};

// The screen of a pane of its own that ran the importer with args, once it
// has ended.
std::string screen_of(const std::string& session, const std::string& args) {
  tmux("new-session -d -s " + session + " -x 200 -y 40 " +
       quoted(pane_command(launch_command() + " " + args)));
  tmux.wait_for_exit(session);
  return joined(tmux.screen_lines(session));
}

TEST_F(terminal, import_counts_the_files_on_a_terminal_only) {
  scratch_dir dir;
  write_file("scenery.cfg", "[Area.001]\r\nTitle=Base\r\nLayer=1\r\n");
  write_file("stations.csv", ndbs(20, 0));
  const std::string summary =
      "20 written (0 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over; area "
      "\"Navigational Updates\" registered.";

  const std::string screen = run_in_pane("stations.csv");
  ASSERT_NE(std::string::npos, screen.find("[exit 0]")) << screen;
  EXPECT_EQ(0u, screen.find(summary + "\n")) << screen;
  EXPECT_EQ(std::string::npos, screen.find("Writing")) << screen;
  if (!launched()) {
    EXPECT_NE(std::string::npos, raw_.find("\rWriting 20 stations: 16 written, 0 refused")) << raw_;
  }

  // Windows writes its lines with CR LF.
  const std::string piped = lf_line_ends(output_of(launch_command() + " stations.csv"));
  EXPECT_EQ(std::string::npos, piped.find("Writing")) << piped;
  EXPECT_NE(std::string::npos,
            piped.find("20 written (20 replaced), 0 refused, 0 not written, 0 damaged, 0 passed "
                       "over; area \"Navigational Updates\" already registered.\n"))
      << piped;
}

// Refusals among 300 stations, in both batches of the run: each refusal is a
// line of its own, the progress line is drawn again after it, counts the
// written and the refused apart and never goes back, and the screen ends
// with the refusals and the summary alone.
TEST_F(terminal, import_progress_line_stands_apart_from_refusal_lines) {
  scratch_dir dir;
  write_file("scenery.cfg", "[Area.001]\r\nTitle=Base\r\nLayer=1\r\n");
  write_file("stations.csv", ndbs(300, 23));
  std::string refusals;
  int refused = 0;
  for (int i = 3; i < 300; i += 23, ++refused)
    refusals += "stations.csv:" + std::to_string(i + 2) + ": NDB N" + std::to_string(i) +
                " refused: frequency 1290 kHz: NDBs take 200 to 999 kHz\n";
  const std::string summary = std::to_string(300 - refused) + " written (0 replaced), " +
                              std::to_string(refused) +
                              " refused, 0 not written, 0 damaged, 0 passed over; area "
                              "\"Navigational Updates\" registered.\n";

  const std::string screen = run_in_pane("--all stations.csv");
  ASSERT_NE(std::string::npos, screen.find("[exit 1]")) << screen;
  EXPECT_EQ(0u, screen.find(refusals + summary)) << screen;
  EXPECT_EQ(std::string::npos, screen.find("Writing")) << screen;
  if (launched()) return;

  const std::regex draw("\rWriting 300 stations: ([0-9]+) written, ([0-9]+) refused");
  int draws = 0, written = 0, counted = 0;
  bool both = false;
  for (std::sregex_iterator it(raw_.begin(), raw_.end(), draw), end; it != end; ++it, ++draws) {
    const int w = std::stoi((*it)[1]), r = std::stoi((*it)[2]);
    EXPECT_LE(written, w) << it->str();
    EXPECT_LE(counted, r) << it->str();
    written = w, counted = r;
    both = both || (w > 0 && r > 0);
  }
  EXPECT_GT(draws, 0) << raw_;
  EXPECT_TRUE(both) << "a line with stations written and refused";
  EXPECT_EQ(refused, counted);
  // Each refusal starts a line and is followed by the progress line drawn
  // again; the terminal ends each line with CR LF.
  for (const std::string& line : split_lines(refusals)) {
    if (line.empty()) continue;
    const std::size_t at = raw_.find(line);
    ASSERT_NE(std::string::npos, at) << line;
    EXPECT_TRUE(raw_[at - 1] == '\r' || raw_[at - 1] == '\n') << line;
    EXPECT_EQ(at + line.size(), raw_.find("\r\n\rWriting 300 stations: ", at)) << line;
  }
}

// A latitude that would clear the screen and forge a summary, and the bytes
// that a UTF-8 terminal would take as DCS and OSC: on stderr, in the --list
// table and in the summary each is shown as \xNN, and every line stays.
TEST_F(terminal, import_escapes_the_controls_of_an_input) {
  scratch_dir dir;
  write_file("scenery.cfg", "[Area.001]\r\nTitle=Base\r\nLayer=1\r\n");
  const std::string forged = "\x1B[2J\x1B[H3 written (0 replaced)\x90\x9D";
  write_file("stations.csv",
             "type,ident,name,latitude,longitude,frequency,range_nm\n"
             "NDB,EVIL,Evil,\"" +
                 forged +
                 "\",10,400,25\n"
                 "NDB,OK,Fine,50,10,400,25\n");
  const std::string shown =
      "latitude \"\\x1B[2J\\x1B[H3 written (0 replaced)\\x90\\x9D\" is no number";
  for (const char* args : {"stations.csv", "--list stations.csv"}) {
    const std::string screen = screen_of(args[0] == '-' ? "list" : "write", args);
    ASSERT_NE(std::string::npos, screen.find("[exit 1]")) << screen;
    EXPECT_EQ(std::string::npos, screen.find('\x1B')) << screen;
    EXPECT_NE(std::string::npos, screen.find("stations.csv:2: NDB EVIL refused: " + shown))
        << screen;
    // Nothing cleared the screen: what came first is its first line.
    const bool list = args[0] == '-';
    EXPECT_EQ(0u, screen.find(list ? "TYPE " : "stations.csv:2: NDB EVIL refused: ")) << screen;
    if (list)
      EXPECT_NE(std::string::npos, screen.find("refused (stations.csv:2: " + shown + ")"))
          << screen;
    else
      EXPECT_NE(std::string::npos, screen.find("1 written (0 replaced), 1 refused")) << screen;
  }
}

}  // namespace
