// The whole program: korvelix-inspect run in a throwaway simulator folder,
// console and exit status compared, and no file of the folder changed.
// KORVELIX_INSPECT_BINARY, KORVELIX_BINARY and KORVELIX_LAUNCHER point the
// runs at another build (the Windows one under Wine). With
// KORVELIX_INSPECT_UPDATE=1 the expected consoles are written anew.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const fs::path here = KORVELIX_INSPECT_TESTS;

struct run_result {
  int status = -1;
  std::string out, err;
};

std::string without_cr(const std::string& s) {
  std::string lf;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) lf += s[i];
  return lf;
}

// Runs a program of the project in dir; the Windows console's CR LF line
// ends are read as LF.
run_result run_in(const fs::path& dir, const std::string& binary,
                  const std::vector<std::string>& args, const std::string& input = "/dev/null") {
  const std::string launcher = setting("KORVELIX_LAUNCHER", "");
  std::string command = "cd " + quoted(dir.string()) + " && " + launcher +
                        (launcher.empty() ? "" : " ") + quoted(binary);
  for (const std::string& a : args) command += " " + quoted(a);
  const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
  command += " < " + quoted(input) + " > " + quoted(out.string()) + " 2> " + quoted(err.string());
  run_result r;
  const int status = std::system(command.c_str());
  if (status != -1 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = without_cr(read_file(out.string()));
  r.err = without_cr(read_file(err.string()));
  return r;
}

run_result inspect(const fs::path& dir, const std::vector<std::string>& args) {
  return run_in(dir, setting("KORVELIX_INSPECT_BINARY", KORVELIX_INSPECT_DEFAULT_BINARY), args);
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
  r = inspect(sim_, {"--json"});
  EXPECT_EQ(0, r.status);
  expect_console("sample_after.json", r.out);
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
  EXPECT_NE(std::string::npos, r.err.find("no folder scenedb\\scenery here")) << r.err;
  EXPECT_EQ(
      "No .bgl files in scenedb\\scenery.\n\nWarning: no readable scenery.cfg in this folder: the "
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

}  // namespace
