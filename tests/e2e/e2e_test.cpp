// Runs each case folder cases/CONCERN/CASE as one whole run of the program in
// a throwaway simulator folder; README.md beside this file describes a case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/bless.h"
#include "e2e/case_def.h"
#include "support/bgl_annotate.h"
#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

// Runs the program under test once per case and compares its console output, exit status and files
// with what the case expects. For each case name the test loads the case, lays out its starting
// files, runs the optional setup script and the program through the shell, then takes a snapshot
// of the folder. In a blessing run the snapshot is recorded instead of compared, except for
// handwritten cases, and an environment applies the records after the last test. Paths relative to
// the simulator folder tie both sides together: the case key is such a path behind a prefix, this
// one for expected files.
const std::string after = "expect/after/";

// Text with each CR shown as \r, so that a line end that differs shows.
std::string visible_cr(const std::string& bytes) {
  std::string out;
  for (char c : bytes) out += c == '\r' ? std::string("\\r") : std::string(1, c);
  return out;
}

// How the expected and the actual bytes of the file name differ, as lines:
// a scenery file as its annotated fields, so that each changed line names
// the field and its offset; any other file as text. Empty when equal.
std::string file_diff(const std::string& name, const std::string& want, const std::string& got) {
  if (want == got) return "";
  if (is_bgl_name(name)) return line_diff(annotated_bgl(name, want), annotated_bgl(name, got));
  return line_diff(visible_cr(want), visible_cr(got));
}

// Keys use forward slashes, so they match case keys once the prefix is cut off. Folders get no
// entry, which is why an expected empty folder needs its own check.
std::map<std::string, std::string> actual_files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // is_regular_file follows links, so links are ruled out first.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), dir).generic_string()] = read_file(entry.path().string());
  }
  return files;
}

// The files under before/ into the simulator folder; ".keep" only makes its
// folder.
void lay_out(const case_def& c, const fs::path& sim) {
  const std::string before = "before/";
  for (const auto& [key, source] : c.files) {
    if (key.compare(0, before.size(), before) != 0) continue;
    const fs::path target = sim / key.substr(before.size());
    // Needed before the copy, since copy_file makes no folders; for ".keep" it is the whole
    // effect.
    fs::create_directories(target.parent_path());
    if (target.filename() != ".keep") fs::copy_file(source.path, target);
  }
}

std::vector<case_def> all_cases() {
  std::vector<case_def> cases;
  for (const auto& name : case_names(KORVELIX_CASES))
    cases.push_back(load_case(KORVELIX_CASES, KORVELIX_BASES, name));
  return cases;
}

class e2e : public testing::TestWithParam<std::string> {};

TEST_P(e2e, run) {
  case_def c;
  // Loading inside the test turns a malformed case into one failed test with its message.
  try {
    c = load_case(KORVELIX_CASES, KORVELIX_BASES, GetParam());
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  const program p = program_under_test(KORVELIX_DEFAULT_BINARY);
  if (p.launched() && c.has("native_only")) GTEST_SKIP() << c.bytes("native_only");
  const bool nobody = c.has("run_as_nobody");
  if (nobody && (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")))
    GTEST_SKIP() << "needs root and setpriv to run as an unprivileged user";

  const nobody_run user = nobody ? as_nobody(p) : nobody_run{};
  ASSERT_TRUE(user.missing.empty()) << user.missing;
  // Declared after user because it takes user.parent, and therefore destroyed before it.
  const throwaway_dir work("e2e", user.parent);
  const fs::path sim = work.path() / "sim";
  fs::create_directories(sim);
  lay_out(c, sim);
  const std::string& prefix = user.prefix;
  // Files just laid out belong to root. Opening them up comes before setup, so that rights the
  // setup script takes away stay away.
  if (nobody) {
    ASSERT_EQ(0, run_shell("chmod -R a+rwX " + quoted(work.path().string())));
  }
  if (c.has("setup")) {
    ASSERT_EQ(0, run_shell("cd " + quoted(sim.string()) + " && sh " +
                           quoted(c.files.at("setup").path.string())))
        << "setup failed";
  }

  // Kept beside sim, not in it, or it would count as an unexpected file.
  const fs::path out = work.path() / "stdout";
  const std::string input =
      c.has("input") ? quoted(c.files.at("input").path.string()) : "/dev/null";
  const int status = run_shell("cd " + quoted(sim.string()) + " && " + prefix + p.command() +
                               " < " + input + " > " + quoted(out.string()));

  std::string console = read_file(out.string());
  if (p.launched()) console = lf_line_ends(console);
  const auto got = actual_files(sim);

  if (blessing() && !c.handwritten) {
    results r;
    r["expect/stdout"] = console;
    r["expect/exit"] = std::to_string(status) + "\n";
    // Every file expected so far starts as nullopt and the loop below overwrites those the run
    // left. With a and b expected and b and c found, a stays nullopt while b and c get bytes. The
    // order matters: reversed, b would be lost.
    for (const auto& [key, source] : c.files)
      if (key.compare(0, after.size(), after) == 0 && fs::path(key).filename() != ".keep")
        r[key] = std::nullopt;
    for (const auto& [name, bytes] : got) r[after + name] = bytes;
    bless_record(c, r);
    return;
  }

  const std::string console_diff = file_diff("stdout", c.bytes("expect/stdout"), console);
  EXPECT_TRUE(console_diff.empty()) << "console output, expected (-) and actual (+):\n"
                                    << console_diff;
  // stoi stops at the newline that blessing writes after the number.
  EXPECT_EQ(std::stoi(c.bytes("expect/exit", "0")), status) << "exit status";
  std::set<std::string> expected;
  for (const auto& [key, source] : c.files) {
    if (key.compare(0, after.size(), after) != 0) continue;
    const std::string name = key.substr(after.size());
    // Not added to expected, so a real ".keep" left by the run is reported as unexpected.
    if (fs::path(name).filename() == ".keep") {
      const std::string folder = fs::path(name).parent_path().generic_string();
      EXPECT_TRUE(fs::is_directory(sim / folder)) << "missing folder " << folder;
      continue;
    }
    expected.insert(name);
    const auto it = got.find(name);
    if (it == got.end()) {
      ADD_FAILURE() << "missing file " << name;
    } else {
      const std::string diff = file_diff(name, c.bytes(key), it->second);
      EXPECT_TRUE(diff.empty()) << "file " << name << ", expected (-) and actual (+):\n" << diff;
    }
  }
  for (const auto& [name, bytes] : got)
    if (expected.count(name) == 0) ADD_FAILURE() << "unexpected file " << name;
}

// Writes the blessed results once every case of the run has given them.
class bless_writer : public testing::Environment {
 public:
  void TearDown() override {
    if (!blessing()) return;
    for (const auto& line : bless_apply(all_cases())) {
      std::cout << "bless: " << line << "\n";
      // Makes the whole run fail when a result could not be applied, although each test has
      // already finished.
      if (line.compare(0, 6, "cannot") == 0) ADD_FAILURE() << line;
    }
  }
};

// Initialised before main, so it is registered before the tests start; googletest owns the object
// and deletes it.
testing::Environment* const writer = testing::AddGlobalTestEnvironment(new bless_writer);

// Googletest allows only letters, digits and underscores in these names, while a case name holds a
// slash.
INSTANTIATE_TEST_SUITE_P(cases, e2e, testing::ValuesIn(case_names(KORVELIX_CASES)),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return test_name(param.param);
                         });

}  // namespace
