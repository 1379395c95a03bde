// The whole program: korvelix-inspect run in a throwaway simulator folder,
// console and exit status compared, and no file of the folder changed.
// KORVELIX_INSPECT_BINARY, KORVELIX_BINARY and KORVELIX_LAUNCHER point the
// runs at another build (the Windows one under Wine). With
// KORVELIX_INSPECT_UPDATE=1 the expected consoles are written anew.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "encodings/cp1252.h"
#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const fs::path here = KORVELIX_INSPECT_TESTS;

struct run_result {
  int status = -1;
  std::string out, err;
};

bool launched() { return !setting("KORVELIX_LAUNCHER", "").empty(); }

// How a run is made: as another user (words in front of the command), with
// its standard output elsewhere than in a file to read back, and in which
// locale (a user's usual UTF-8 one, whatever the caller's).
struct run_how {
  std::string prefix;
  std::string output;
  std::string locale = "C.UTF-8";
};

// Runs a program of the project in dir; the Windows console's CR LF line
// ends are read as LF.
run_result run_in(const fs::path& dir, const std::string& binary,
                  const std::vector<std::string>& args, const std::string& input = "/dev/null",
                  const run_how& how = {}) {
  const std::string launcher = setting("KORVELIX_LAUNCHER", "");
  std::string command = "cd " + quoted(dir.string()) + " && " + how.prefix +
                        "env LC_ALL=" + quoted(how.locale) + " " + launcher +
                        (launcher.empty() ? "" : " ") + quoted(binary);
  for (const std::string& a : args) command += " " + quoted(a);
  const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
  command += " < " + quoted(input) + " > " +
             (how.output.empty() ? quoted(out.string()) : how.output) + " 2> " +
             quoted(err.string());
  run_result r;
  const int status = std::system(command.c_str());
  if (status != -1 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = lf_line_ends(read_file(out.string()));
  r.err = lf_line_ends(read_file(err.string()));
  return r;
}

// The Windows build shows paths with backslashes: read as '/', so that both builds
// meet the same expected consoles.
std::string with_slashes(const std::string& s, bool json) {
  // In JSON each backslash is written as two.
  const std::string sep = json ? R"(\\\\)" : R"(\\)";
  const std::regex folder("(scenedb)" + sep + "(scenery)", std::regex::icase);
  const std::regex inside("(scenedb/scenery)" + sep, std::regex::icase);
  return std::regex_replace(std::regex_replace(s, folder, "$1/$2"), inside, "$1/");
}

std::string inspector() {
  return setting("KORVELIX_INSPECT_BINARY", KORVELIX_INSPECT_DEFAULT_BINARY);
}

// The Windows build writes its readable report in Windows-1252 when it is
// redirected, as korvelix writes its console; it is read in the UTF-8 of the
// Linux build under its UTF-8 locale, so that both builds meet the same
// expected consoles. JSON is UTF-8 on both.
run_result inspect(const fs::path& dir, const std::vector<std::string>& args,
                   const run_how& how = {}) {
  run_result r = run_in(dir, inspector(), args, "/dev/null", how);
  if (launched()) {
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    r.out = with_slashes(json ? r.out : cp1252_to_utf8(r.out), json);
    r.err = with_slashes(cp1252_to_utf8(r.err), false);
  }
  return r;
}

// Every file below dir with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    files[fs::relative(entry.path(), dir).generic_string()] =
        entry.is_regular_file() ? read_file(entry.path().string()) : "(folder)";
  return files;
}

void expect_console(const std::string& name, const std::string& got) {
  const fs::path want = here / "expect" / name;
  if (setting("KORVELIX_INSPECT_UPDATE", "0") == "1") write_file(want.string(), got);
  EXPECT_EQ(read_file(want.string()), got) << "console, expected in " << want;
}

// A folder of its own under the temporary folder, holding the simulator
// folder "sim"; removed at the end.
class cli : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "korvelix-inspect-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(templ.data()));
    work_ = templ;
    sim_ = work_ / "sim";
    fs::create_directories(sim_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(work_, ec);
  }

  void copy_sample() {
    fs::copy(KORVELIX_SAMPLE, sim_, fs::copy_options::recursive);
    fs::remove(sim_ / "scenedb" / "scenery" / ".keep");
  }

  // The four korvelix runs of inputs/: a VOR, an ILS, an NDB, a de-activation.
  void run_korvelix() {
    for (const char* input : {"lon_vor", "yssy16r_ils", "lcy_ndb", "qitoff_deactivation"}) {
      const run_result r = run_in(sim_, setting("KORVELIX_BINARY", KORVELIX_DEFAULT_BINARY), {},
                                  (here / "inputs" / (std::string(input) + ".txt")).string());
      ASSERT_EQ(0, r.status) << input << "\n" << r.out << r.err;
    }
  }

  fs::path work_, sim_;
};

TEST_F(cli, sample_folder_before_a_run) {
  copy_sample();
  const auto before = snapshot(sim_);
  const run_result r = inspect(sim_, {});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  expect_console("sample_before.txt", r.out);
  EXPECT_EQ(before, snapshot(sim_)) << "a file changed";
}

TEST_F(cli, sample_folder_after_runs) {
  copy_sample();
  run_korvelix();
  const auto before = snapshot(sim_);
  run_result r = inspect(sim_, {});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  expect_console("sample_after.txt", r.out);
  // The readable report follows the locale, piped too: Windows-1252 bytes,
  // as the files hold them, where the locale is not UTF-8.
  if (!launched()) {
    run_how c_locale;
    c_locale.locale = "C";
    EXPECT_EQ(utf8_to_cp1252(r.out), inspect(sim_, {}, c_locale).out);
  }
  r = inspect(sim_, {"--json"});
  EXPECT_EQ(0, r.status);
  expect_console("sample_after.json", r.out);
  // JSON is UTF-8 in every locale.
  if (!launched()) {
    run_how c_locale;
    c_locale.locale = "C";
    EXPECT_EQ(r.out, inspect(sim_, {"--json"}, c_locale).out);
  }
  for (const char* name : {"lon", "yssy16r", "lcy", "qitoff"}) {
    r = inspect(sim_, {"scenedb/scenery/" + std::string(name) + ".bgl"});
    EXPECT_EQ(0, r.status);
    expect_console(std::string(name) + ".txt", r.out);
  }
  EXPECT_EQ(before, snapshot(sim_)) << "a file changed";
}

TEST_F(cli, names_in_any_letter_case) {
  copy_sample();
  run_korvelix();
  fs::rename(sim_ / "scenedb" / "scenery", sim_ / "scenedb" / "Scenery");
  fs::rename(sim_ / "scenedb", sim_ / "SCENEDB");
  fs::rename(sim_ / "SCENEDB" / "Scenery" / "lon.bgl", sim_ / "SCENEDB" / "Scenery" / "LON.BGL");
  fs::rename(sim_ / "SCENEDB" / "Scenery" / "yssy16r.bgl",
             sim_ / "SCENEDB" / "Scenery" / "Yssy16R.Bgl");
  fs::rename(sim_ / "scenery.cfg", sim_ / "Scenery.CFG");
  const run_result r = inspect(sim_, {});
  EXPECT_EQ(0, r.status);
  expect_console("letter_case.txt", r.out);
}

TEST_F(cli, damaged_and_missing_files_are_reported_with_status_1) {
  copy_sample();
  run_korvelix();
  const fs::path folder = sim_ / "scenedb" / "scenery";
  std::string bytes = read_file((folder / "lon.bgl").string());
  bytes[18] = '\x01';
  write_file((folder / "broken.bgl").string(), bytes);
  write_file((folder / "short.bgl").string(), bytes.substr(0, 200));
  const std::vector<std::string> files = {"scenedb/scenery/broken.bgl", "scenedb/scenery/short.bgl",
                                          "scenedb/scenery/none.bgl", "scenedb/scenery/lcy.bgl"};
  run_result r = inspect(sim_, files);
  EXPECT_EQ(1, r.status);
  expect_console("damaged.txt", r.out);
  std::vector<std::string> json = {"--json"};
  json.insert(json.end(), files.begin(), files.end());
  r = inspect(sim_, json);
  EXPECT_EQ(1, r.status);
  expect_console("damaged.json", r.out);
  r = inspect(sim_, {"scenedb/scenery/short.bgl"});
  EXPECT_EQ(1, r.status);
  expect_console("short.txt", r.out);
}

TEST_F(cli, no_simulator_folder) {
  const run_result r = inspect(sim_, {});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("no folder scenedb/scenery here")) << r.err;
  EXPECT_EQ(
      "No .bgl files in scenedb/scenery.\n\nWarning: no scenery.cfg in this folder: the "
      "area \"Navigational Updates\" is not registered.\n",
      r.out);
}

TEST_F(cli, help_and_version) {
  run_result r = inspect(sim_, {"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("Usage: korvelix-inspect [OPTION]... [FILE]...\n")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("--json"));
  EXPECT_EQ("", r.err);
  r = inspect(sim_, {"--version"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("korvelix-inspect (KORVELIX) " KORVELIX_VERSION "\n")) << r.out;
}

TEST_F(cli, usage_errors) {
  const struct {
    const char* arg;
    const char* message;
  } cases[] = {{"--bogus", "korvelix-inspect: unrecognized option '--bogus'\n"},
               {"-x", "korvelix-inspect: invalid option -- 'x'\n"}};
  for (const auto& c : cases) {
    const run_result r = inspect(sim_, {c.arg, "some.bgl"});
    EXPECT_EQ(2, r.status) << c.arg;
    EXPECT_EQ("", r.out);
    EXPECT_EQ(std::string(c.message) + "Try 'korvelix-inspect --help' for more information.\n",
              r.err);
  }
}

TEST_F(cli, a_file_named_like_an_option_after_double_dash) {
  const run_result r = inspect(sim_, {"--", "--json"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("File --json: the file cannot be read: there is no such file\n", r.out);
}

// The runs as the unprivileged user 65534, for modes that root would pass
// by; under Wine with the home that scripts/test-windows makes for it.
bool as_nobody(run_how& how, fs::path& parent, std::string& why) {
  if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) {
    why = "needs root and setpriv to run as an unprivileged user";
    return false;
  }
  const nobody_run run = as_nobody(program{inspector(), setting("KORVELIX_LAUNCHER", "")});
  how.prefix = run.prefix;
  parent = run.parent;
  why = run.missing;
  return why.empty();
}

nlohmann::json parsed(const run_result& r) {
  const auto j = nlohmann::json::parse(r.out, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << r.out;
  return j;
}

// A folder of its own that user 65534 may enter; under Wine in that user's
// home, where its Wine finds the working folder.
class cli_nobody : public cli {
 protected:
  void SetUp() override {
    fs::path parent;
    if (!as_nobody(how_, parent, why_)) {
      if (launched() && geteuid() == 0) FAIL() << why_;
      GTEST_SKIP() << why_;
    }
    std::string templ =
        ((parent.empty() ? fs::temp_directory_path() : parent) / "korvelix-inspect-XXXXXX")
            .string();
    ASSERT_NE(nullptr, mkdtemp(templ.data()));
    work_ = templ;
    sim_ = work_ / "sim";
    fs::create_directories(sim_);
  }
  // Everything readable and writable by everybody, then the modes of the case.
  void open_to_all() {
    ASSERT_EQ(0, std::system(("chmod -R a+rwX " + quoted(work_.string())).c_str()));
  }
  void TearDown() override {
    if (!work_.empty()) open_to_all();
    cli::TearDown();
  }
  run_how how_;
  std::string why_;
};

TEST_F(cli_nobody, a_folder_it_cannot_list_is_named_with_the_reason) {
  copy_sample();
  run_korvelix();
  open_to_all();
  const fs::path scenery = sim_ / "scenedb" / "scenery";
  for (const fs::perms mode : {fs::perms(0311), fs::perms(0)}) {
    fs::permissions(scenery, mode);
    run_result r = inspect(sim_, {}, how_);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("korvelix-inspect: scenedb/scenery cannot be read: Permission denied\n", r.err);
    EXPECT_EQ(0u, r.out.find("scenedb/scenery cannot be read: Permission denied.\n")) << r.out;
    r = inspect(sim_, {"--json"}, how_);
    EXPECT_EQ(1, r.status);
    const auto j = parsed(r);
    EXPECT_TRUE(j["files"].empty());
    EXPECT_EQ("Permission denied", j["folder"]["error"]);
    // A file in a folder nobody may search: the same reason, not "no such file".
    r = inspect(sim_, {"scenedb/scenery/lon.bgl"}, how_);
    if (mode == fs::perms(0)) {
      EXPECT_EQ(1, r.status);
      EXPECT_EQ("File scenedb/scenery/lon.bgl: the file cannot be read: Permission denied\n",
                r.out);
    }
  }
  fs::permissions(scenery, fs::perms(0755));
}

TEST_F(cli_nobody, an_unreadable_scenery_cfg_is_not_an_absent_one) {
  copy_sample();
  run_korvelix();
  open_to_all();
  fs::permissions(sim_ / "scenery.cfg", fs::perms(0));
  run_result r = inspect(sim_, {}, how_);
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.out.find("\nWarning: scenery.cfg cannot be read (Permission "
                                          "denied): the area \"Navigational Updates\" cannot "
                                          "be told.\n"))
      << r.out;
  EXPECT_EQ("korvelix-inspect: scenery.cfg cannot be read: Permission denied\n", r.err);
  auto j = parsed(inspect(sim_, {"--json"}, how_));
  EXPECT_EQ("scenery.cfg", j["area"]["scenery_cfg"]);
  EXPECT_EQ("Permission denied", j["area"]["scenery_cfg_error"]);

  fs::remove(sim_ / "scenery.cfg");
  r = inspect(sim_, {}, how_);
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find("\nWarning: no scenery.cfg in this folder: the area "
                                          "\"Navigational Updates\" is not registered.\n"))
      << r.out;
  j = parsed(inspect(sim_, {"--json"}, how_));
  EXPECT_TRUE(j["area"]["scenery_cfg"].is_null());
  EXPECT_TRUE(j["area"]["scenery_cfg_error"].is_null());
}

TEST_F(cli, a_scenery_folder_that_is_a_file_is_named_with_the_reason) {
  copy_sample();
  fs::remove_all(sim_ / "scenedb" / "scenery");
  write_file((sim_ / "scenedb" / "scenery").string(), "not a folder");
  const run_result r = inspect(sim_, {});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("korvelix-inspect: scenedb/scenery cannot be read: Not a directory\n", r.err);
  EXPECT_EQ(0u, r.out.find("scenedb/scenery cannot be read: Not a directory.\n")) << r.out;
}

TEST_F(cli, files_that_are_no_regular_files_are_named_with_the_reason) {
  if (launched()) GTEST_SKIP() << "symbolic links and FIFOs are the Linux build's";
  copy_sample();
  run_korvelix();
  const fs::path folder = sim_ / "scenedb" / "scenery";
  fs::create_symlink("loop.bgl", folder / "loop.bgl");
  ASSERT_EQ(0, mkfifo((folder / "pipe.bgl").c_str(), 0644));
  fs::create_symlink("lon.bgl", folder / "file.bgl");
  fs::create_directory(folder / "notes.bgl");  // a folder of that name is passed over
  const run_result r = inspect(sim_, {});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.out.find("scenedb/scenery/loop.bgl:\n   the file cannot be read: "
                                          "Too many levels of symbolic links\n"))
      << r.out;
  EXPECT_NE(
      std::string::npos,
      r.out.find(
          "scenedb/scenery/pipe.bgl:\n   the file cannot be read: it is not a regular file\n"))
      << r.out;
  EXPECT_NE(std::string::npos, r.out.find("\nscenedb/scenery/file.bgl     yes ")) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("notes.bgl")) << r.out;
  const run_result named = inspect(sim_, {"scenedb/scenery/lon.bgl/x.bgl"});
  EXPECT_EQ("File scenedb/scenery/lon.bgl/x.bgl: the file cannot be read: Not a directory\n",
            named.out);
}

// A name swapped between a file and a FIFO while the program runs: each run
// ends, never waiting on the FIFO.
TEST_F(cli, a_fifo_swapped_in_never_holds_the_run) {
  if (launched()) GTEST_SKIP() << "FIFOs are the Linux build's";
  copy_sample();
  run_korvelix();
  const fs::path folder = sim_ / "scenedb" / "scenery";
  fs::copy_file(folder / "lon.bgl", work_ / "file");
  ASSERT_EQ(0, mkfifo((work_ / "fifo").c_str(), 0644));
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    const fs::path name = folder / "race.bgl";
    for (bool fifo = false; !stop; fifo = !fifo) {
      // Hard links put each in place under the name in one step.
      std::error_code ec;
      fs::create_hard_link(work_ / (fifo ? "fifo" : "file"), folder / "next", ec);
      fs::rename(folder / "next", name, ec);
    }
  });
  for (int i = 0; i < 25; ++i) {
    const run_result r = run_in(sim_, "timeout", {"10", inspector()});
    EXPECT_NE(124, r.status) << "run " << i << " waited on the FIFO";
    if (r.status == 124) break;
  }
  stop = true;
  swapper.join();
}

TEST_F(cli, names_are_read_and_shown_as_the_folder_holds_them) {
  copy_sample();
  run_korvelix();
  const fs::path folder = sim_ / "scenedb" / "scenery";
  const std::string lon = read_file((folder / "lon.bgl").string());
  for (const std::string name : {".bgl", "caf\xC3\xA9.bgl",
                                 "\xCE\x94"
                                 "elta.BGL"})
    write_file((folder / name).string(), lon);
  const run_result r = inspect(sim_, {"--json"});
  EXPECT_EQ(0, r.status) << r.out;
  const auto j = parsed(r);
  std::vector<std::string> files;
  for (const auto& f : j["files"]) {
    files.push_back(f["file"]);
    EXPECT_TRUE(f["valid"].get<bool>()) << f["file"];
    EXPECT_FALSE(f.contains("file_hex"));
  }
  EXPECT_EQ((std::vector<std::string>{"scenedb/scenery/.bgl", "scenedb/scenery/caf\xC3\xA9.bgl",
                                      "scenedb/scenery/lcy.bgl", "scenedb/scenery/lon.bgl",
                                      "scenedb/scenery/qitoff.bgl", "scenedb/scenery/yssy16r.bgl",
                                      "scenedb/scenery/\xCE\x94"
                                      "elta.BGL"}),
            files);
  // The readable report in the report's characters: UTF-8 names as they
  // are on Linux; on Windows in Windows-1252 (read here as UTF-8), \uXXXX
  // where it has none.
  const run_result text = inspect(sim_, {});
  EXPECT_NE(std::string::npos, text.out.find(launched() ? "scenedb/scenery/\\u0394elta.BGL  yes"
                                                        : "scenedb/scenery/\xCE\x94"
                                                          "elta.BGL   yes"))
      << text.out;
  EXPECT_NE(std::string::npos, text.out.find("scenedb/scenery/caf\xC3\xA9.bgl ")) << text.out;
}

TEST_F(cli, names_that_are_not_utf8_keep_their_bytes) {
  if (launched()) GTEST_SKIP() << "names of bytes are the Linux build's";
  copy_sample();
  run_korvelix();
  const fs::path folder = sim_ / "scenedb" / "scenery";
  for (const char* name : {"x\xFE.bgl", "x\xFF.bgl"})
    fs::copy_file(folder / "lon.bgl", folder / name);
  const auto j = parsed(inspect(sim_, {"--json"}));
  ASSERT_EQ(6u, j["files"].size());
  // lcy, lon, qitoff, then the two, then yssy16r.
  EXPECT_EQ("scenedb/scenery/x\xEF\xBF\xBD.bgl", j["files"][3]["file"]);
  EXPECT_EQ(j["files"][3]["file"], j["files"][4]["file"]);
  const std::string folder_hex = "7363656e6564622f7363656e6572792f";  // scenedb/scenery/
  EXPECT_EQ(folder_hex + "78fe2e62676c", j["files"][3]["file_hex"]);
  EXPECT_EQ(folder_hex + "78ff2e62676c", j["files"][4]["file_hex"]);
  EXPECT_FALSE(j["files"][5].contains("file_hex"));
  const run_result r = inspect(sim_, {});
  EXPECT_NE(std::string::npos, r.out.find("\nscenedb/scenery/x\\xFE.bgl    yes")) << r.out;
}

TEST_F(cli, sizes_come_from_the_bytes_read) {
  if (launched()) GTEST_SKIP() << "/proc is the Linux build's";
  const run_result r = inspect(sim_, {"--json", "/proc/self/status"});
  EXPECT_EQ(1, r.status);
  const auto j = parsed(r);
  const long long length = j["files"][0]["length"];
  EXPECT_GT(length, 266);
  EXPECT_LT(length, 100000);
  EXPECT_EQ(
      std::to_string(length - 266) + " bytes follow the end of the exclusion section at offset 266",
      j["files"][0]["problems"].back()["text"]);
}

TEST_F(cli, help_in_every_spelling_and_a_report_that_cannot_be_written) {
  for (const char* arg : {"--help", "-h", "/?"}) {
    const run_result r = inspect(sim_, {arg});
    EXPECT_EQ(0, r.status) << arg;
    EXPECT_EQ(0u, r.out.find("Usage: korvelix-inspect [OPTION]... [FILE]...\n")) << arg;
  }
  copy_sample();
  run_korvelix();
  const struct {
    const char* label;
    std::vector<std::string> args;
  } runs[] = {{"help", {"--help"}},
              {"json_of_a_file", {"--json", "none.bgl"}},
              {"a_file", {"none.bgl"}},
              {"the_folder", {}},
              {"json_of_the_folder", {"--json"}}};
  for (const auto& run : runs) {
    run_how full;
    full.output = "/dev/full";
    const run_result r = inspect(sim_, run.args, full);
    EXPECT_EQ(2, r.status) << run.label;
    EXPECT_EQ("korvelix-inspect: the report could not be written\n", r.err) << run.label;
  }
}

// korvelix registers the area on each list, says it gave it first priority,
// and the inspector, reading the same list by the same functions, agrees.
TEST_F(cli, korvelix_and_the_inspector_agree_on_first_priority) {
  const struct {
    const char* label;
    const char* cfg;
    int number;  // the area korvelix adds
  } lists[] = {
      {"blanks_around_the_equals", "[Area.001]\r\nTitle=A\r\nLayer = 50\r\n", 51},
      {"tabs_around_the_equals", "[Area.001]\r\nTitle=A\r\nLayer\t=\t60\r\n", 61},
      {"a_layer_above_32766", "[Area.002]\r\nTitle=A\r\nLayer=40000\r\n", 3},
      {"an_area_above_32766", "[Area.40000]\r\nTitle=A\r\nLayer=7\r\n", 8},
      {"lowercase_keys", "[area.004]\r\ntitle=A\r\nlayer=9\r\n", 10},
      {"not_the_mark", "[Area.003]\r\nTitle=NavAids Pack UK\r\nLayer=3\r\n", 4},
      {"digits_up_to_the_first_other", "[Area.005]\r\nLayer=12x5\r\n", 13},
      // The block goes in front of the last byte 0x1A.
      {"a_last_byte_0x1a", "[Area.006]\r\nTitle=A\r\nLayer=6\r\n\x1A", 7},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.label);
    fs::remove_all(sim_);
    fs::create_directories(sim_ / "scenedb" / "scenery");
    write_file((sim_ / "scenery.cfg").string(), l.cfg);
    const run_result k = run_in(sim_, setting("KORVELIX_BINARY", KORVELIX_DEFAULT_BINARY), {},
                                (here / "inputs" / "lon_vor.txt").string());
    ASSERT_EQ(0, k.status) << k.out << k.err;
    EXPECT_NE(std::string::npos, k.out.find("File <Scenery.cfg> updated -")) << k.out;
    EXPECT_NE(std::string::npos, k.out.find("given first priority")) << k.out;
    const auto j = parsed(inspect(sim_, {"--json"}));
    EXPECT_EQ(true, j["area"]["registered"]);
    EXPECT_EQ(l.number, j["area"]["number"]);
    EXPECT_EQ(l.number, j["area"]["layer"]);
    EXPECT_EQ(true, j["area"]["highest_layer"]);
  }
}

// An area that an earlier version appended behind a 0x1A: korvelix finds it
// and writes nothing to the list, and the inspector says it is registered.
TEST_F(cli, an_area_behind_a_0x1a_is_registered_to_both) {
  fs::remove_all(sim_);
  fs::create_directories(sim_ / "scenedb" / "scenery");
  const std::string cfg =
      "[Area.006]\r\nTitle=A\r\nLayer=6\r\n\x1A\r\n\r\n[Area.07]\r\nTitle=Navigational "
      "Updates\r\nLocal=scenedb\r\nActive=TRUE\r\nLayer=7\r\n";
  write_file((sim_ / "scenery.cfg").string(), cfg);
  const run_result k = run_in(sim_, setting("KORVELIX_BINARY", KORVELIX_DEFAULT_BINARY), {},
                              (here / "inputs" / "lon_vor.txt").string());
  ASSERT_EQ(0, k.status) << k.out << k.err;
  EXPECT_EQ(std::string::npos, k.out.find("File <Scenery.cfg> updated -")) << k.out;
  EXPECT_EQ(cfg, read_file((sim_ / "scenery.cfg").string()));
  EXPECT_FALSE(fs::exists(sim_ / "scenery.org"));
  const auto j = parsed(inspect(sim_, {"--json"}));
  EXPECT_EQ(true, j["area"]["registered"]);
  EXPECT_EQ(7, j["area"]["number"]);
  EXPECT_EQ(7, j["area"]["layer"]);
}

}  // namespace
