// The program in a real terminal, as a user meets it: tmux runs it in a pane
// whose locale is UTF-8, types the answers once their prompt is on the screen
// and reads the screen back. What the user sees and types is UTF-8; what the
// program keeps and writes is Windows-1252. The same answers piped pass
// through byte for byte. KORVELIX_BINARY and KORVELIX_LAUNCHER point the runs
// at another build (the Windows one under Wine), as for the whole-program
// cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/prompts.h"
#include "encodings/cp1252.h"
#include "support/program.h"
#include "support/support.h"
#include "support/tmux.h"

namespace {

const tmux_server tmux("korvelix-terminal");

const char scenery_cfg[] =
    "[General]\r\nTitle=FS2000 World Scenery\r\n\r\n"
    "[Area.001]\r\nTitle=Default Terrain\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n"
    "Required=TRUE\r\n";

std::string launch_command() { return program_under_test(KORVELIX_DEFAULT_BINARY).command(); }

struct answer {
  std::string prompt, typed;
};

// A VOR at 48 21 14 / 11 47 10, saved as muc.
std::vector<answer> vor_answers(const std::string& id, const std::string& name) {
  return {{prompt::navtype, "1"},
          {prompt::latitude_degrees, "48"},
          {prompt::latitude_minutes, "21"},
          {prompt::latitude_seconds, "14"},
          {prompt::longitude_degrees, "11"},
          {prompt::longitude_minutes, "47"},
          {prompt::longitude_seconds, "10"},
          {prompt::frequency_mhz, "115.2"},
          {prompt::deactivate, "n"},
          {prompt::range, "60"},
          {prompt::magvar, "2.5"},
          {prompt::altitude, "480"},
          {prompt::id, id},
          {prompt::name, name},
          {prompt::code, "1"},
          {prompt::confirmation, "y"},
          {prompt::file_name, "muc"}};
}

// What a run leaves: the console text (the screen or the raw output), the
// exit status and the two files it writes.
struct run_result {
  std::string console;
  int exit = -1;
  std::string bgl, log;
};

run_result files_of(run_result r) {
  r.bgl = read_file("scenedb/scenery/muc.bgl");
  r.log = read_file("scenedb/scenery/muc.log");
  return r;
}

// The screen of a run without the pane's "[exit N]" and the empty lines
// around it.
std::vector<std::string> program_screen(const std::string& console) {
  std::vector<std::string> lines = split_lines(console);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (!lines.empty() && lines.back().rfind("[exit ", 0) == 0) lines.pop_back();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Runs the program in a fresh simulator folder in a tmux pane with a UTF-8
// locale, typing each answer once its prompt is the last line on the screen.
run_result run_in_terminal(const std::vector<answer>& answers) {
  static int runs = 0;
  const std::string session = "run" + std::to_string(++runs);
  scratch_dir dir;
  write_file("scenery.cfg", scenery_cfg);
  tmux("new-session -d -s " + session + " -x 160 -y 100 " + quoted(pane_command(launch_command())));
  run_result r;
  for (const auto& a : answers) {
    const std::string prompt(without_trailing_blanks(a.prompt));
    if (!tmux.wait_for(session, [&](const std::string& l) { return l == prompt; })) {
      ADD_FAILURE() << "no prompt \"" << prompt << "\" on the screen:\n"
                    << joined(program_screen(joined(tmux.screen_lines(session))));
      tmux("kill-session -t " + session);
      return r;
    }
    tmux("send-keys -t " + session + " -l -- " + quoted(a.typed));
    tmux("send-keys -t " + session + " Enter");
  }
  const bool ended = tmux.wait_for_exit(session);
  const auto lines = tmux.screen_lines(session);
  tmux("kill-session -t " + session);
  if (!ended) {
    ADD_FAILURE() << "the run did not end:\n" << joined(program_screen(joined(lines)));
    return r;
  }
  r.exit = std::stoi(last_line(lines).substr(6));
  r.console = joined(lines);
  return files_of(r);
}

// The same answers as bytes on standard input, the output redirected; CR LF
// read as LF.
run_result run_piped(const std::vector<answer>& answers) {
  scratch_dir dir;
  write_file("scenery.cfg", scenery_cfg);
  std::string input;
  for (const auto& a : answers) input += a.typed + "\n";
  write_file("input", input);
  run_result r;
  r.exit = run_shell(utf8_locale + launch_command() + " <input >output");
  r.console = lf_line_ends(read_file("output"));
  return files_of(r);
}

bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// A VOR's ID and name in the scenery file: 5 and 24 bytes from offset 206.
std::string bgl_id(const run_result& r) { return r.bgl.size() < 266 ? "" : r.bgl.substr(206, 5); }
std::string bgl_name(const run_result& r) {
  return r.bgl.size() < 266 ? "" : r.bgl.substr(211, 24);
}

class terminal : public tmux_test {
 protected:
  terminal() : tmux_test(tmux) {}
};

TEST_F(terminal, munich_on_the_screen_in_utf8_and_in_the_files_in_windows_1252) {
  const run_result t = run_in_terminal(vor_answers("MUC", "MÜNCHEN"));
  ASSERT_EQ(0, t.exit) << t.console;
  EXPECT_TRUE(has_line(t.console, "N 48°, 21', 14\" ,")) << t.console;
  EXPECT_TRUE(has_line(t.console, "MagVar: 2.5° ,")) << t.console;
  EXPECT_TRUE(has_line(t.console, "Name: MÜNCHEN")) << t.console;
  EXPECT_TRUE(has_line(t.console, "Program successfully terminated.")) << t.console;
  EXPECT_EQ("M\xDCNCHEN                 ", bgl_name(t));
  EXPECT_NE(std::string::npos, t.log.find("N 48\xB0, 21', 14\" ,\r\n"));
  EXPECT_NE(std::string::npos, t.log.find("   Name: M\xDCNCHEN                  .\r\n"));

  // Typed as Windows-1252 bytes on a pipe: the same files, and the console
  // text in the program's own bytes.
  const run_result p = run_piped(vor_answers("MUC", "M\xDCNCHEN"));
  EXPECT_EQ(0, p.exit);
  EXPECT_NE(std::string::npos, p.console.find("\nN 48\xB0, 21', 14\" ,\n"));
  EXPECT_NE(std::string::npos, p.console.find("\nName: M\xDCNCHEN                 \n"));
  EXPECT_EQ(hex_rows(t.bgl, 0, t.bgl.size()), hex_rows(p.bgl, 0, p.bgl.size()));
  EXPECT_EQ(t.log, p.log);

  // UTF-8 on a pipe is bytes like any others: kept as they come.
  const run_result u = run_piped(vor_answers("MUC", "MÜNCHEN"));
  EXPECT_EQ(0, u.exit);
  EXPECT_NE(std::string::npos, u.console.find("\nName: M\xC3\x9CNCHEN                \n"));
  EXPECT_EQ("M\xC3\x9CNCHEN                ", bgl_name(u));
}

// The ID and name limits count the characters the user typed, not the bytes
// of their UTF-8 form; a character without a Windows-1252 byte is one '?'.
TEST_F(terminal, limits_count_windows_1252_characters) {
  const std::string letters24 = "ÄÖÜäöüßéèêàçÄÖÜäöüßéèêàç";
  const std::string kept24 =
      "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9\xE8\xEA\xE0\xE7\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9\xE8\xEA\xE0"
      "\xE7";
  const struct {
    const char* name;
    std::string id, fsname;          // typed, in UTF-8
    std::string want_id, want_name;  // kept, in Windows-1252
  } cases[] = {
      {"5 and 24 letters fit whole", "ÄÖÜßé", letters24, "\xC4\xD6\xDC\xDF\xE9", kept24},
      {"one more is cut", "ÄÖÜßéà", letters24 + "ñ", "\xC4\xD6\xDC\xDF\xE9", kept24},
      {"characters beyond Windows-1252", "Ł€", "Łódź 中", "?\x80   ",
       "?\xF3"
       "d? ?                  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result t = run_in_terminal(vor_answers(c.id, c.fsname));
    ASSERT_EQ(0, t.exit) << t.console;
    EXPECT_EQ(c.want_id, bgl_id(t));
    EXPECT_EQ(c.want_name, bgl_name(t));
    EXPECT_TRUE(has_line(t.console,
                         std::string(without_trailing_blanks("ID: " + cp1252_to_utf8(c.want_id)))))
        << t.console;
    EXPECT_TRUE(has_line(
        t.console, std::string(without_trailing_blanks("Name: " + cp1252_to_utf8(c.want_name)))))
        << t.console;
  }
}

// The README's session: the block under "### A session", its lines without
// their indent and trailing blanks, empty lines included.
std::vector<std::string> readme_session() {
  const std::string text = read_file(KORVELIX_README);
  const std::size_t start = text.find("\n### A session\n");
  if (start == std::string::npos) return {};
  std::vector<std::string> lines;
  bool in_block = false;
  for (const std::string& line : split_lines(text.substr(start + 1))) {
    if (line.rfind("    ", 0) == 0) {
      in_block = true;
      lines.emplace_back(without_trailing_blanks(std::string_view(line).substr(4)));
    } else if (line.empty()) {
      if (in_block) lines.push_back("");
    } else if (in_block) {
      break;
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The README shows a session as the screen holds it at the end: the same
// text and the same empty lines as the program's, typed answers included.
TEST_F(terminal, readme_session_is_the_screen_of_its_run) {
  const std::vector<answer> answers = {{prompt::navtype, "2"},
                                       {prompt::latitude_degrees, "50"},
                                       {prompt::latitude_minutes, "2"},
                                       {prompt::latitude_seconds, "30"},
                                       {prompt::longitude_degrees, "-8"},
                                       {prompt::longitude_minutes, "34"},
                                       {prompt::longitude_seconds, "12"},
                                       {prompt::frequency_mhz, "110.1"},
                                       {prompt::deactivate, "n"},
                                       {prompt::range, "27"},
                                       {prompt::magvar, "-1.5"},
                                       {prompt::altitude, "111"},
                                       {prompt::localizer, "249"},
                                       {prompt::glideslope, "3"},
                                       {prompt::id, "IXY"},
                                       {prompt::name, "EXAMPLE ILS 25"},
                                       {prompt::code, "5"},
                                       {prompt::confirmation, "y"},
                                       {prompt::file_name, "exils"}};
  const run_result t = run_in_terminal(answers);
  ASSERT_EQ(0, t.exit) << t.console;
  const std::vector<std::string> readme = readme_session();
  ASSERT_FALSE(readme.empty()) << "no session in " << KORVELIX_README;
  const std::string diff = line_diff(joined(readme), joined(program_screen(t.console)));
  EXPECT_TRUE(diff.empty()) << "the README's session (-) and the screen of the run (+):\n" << diff;
}

// The last words of a run that ends early reach the screen before it ends.
TEST_F(terminal, refusal_shows_its_message) {
  std::vector<answer> answers = vor_answers("MUC", "MÜNCHEN");
  answers.pop_back();
  answers.back().typed = "n";
  const run_result t = run_in_terminal(answers);
  EXPECT_EQ(1, t.exit);
  EXPECT_TRUE(has_line(t.console, "Program terminated by user !")) << t.console;
  EXPECT_EQ("", t.bgl);
}

}  // namespace
