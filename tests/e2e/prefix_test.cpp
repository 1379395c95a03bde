// Input that stops anywhere: every prefix of a complete input script (the
// files of prefixes/, each the bytes of standard input), cut at
// any byte, is one run of the real program in a fresh simulator folder. Each
// run must end by itself with status 0 or 1; a run whose input stops before
// the line of the file name must leave the folder as it was, and one whose
// input reaches into that line takes the part it got as the name and
// completes. KORVELIX_BINARY and KORVELIX_LAUNCHER as for the cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

// A run that has not ended after this long hangs; it is no measure of speed.
const char* const time_limit = "20";

// The scripts: every file of prefixes/, by its name.
std::vector<std::string> scripts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(KORVELIX_PREFIX_SCRIPTS))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A simulator folder with files that a run must not touch before it has its
// file name: the list, an older backup, and another NavAid's files.
void lay_out(const fs::path& sim) {
  fs::create_directories(sim / "scenedb" / "scenery");
  write_file((sim / "scenery.cfg").string(),
             "[General]\r\nTitle=World Scenery\r\n\r\n[Area.112]\r\nTitle=Airports\r\n"
             "Local=Scenery\\Airports\r\nActive=TRUE\r\nLayer=112\r\n");
  write_file((sim / "scenery.org").string(), "[General]\r\nTitle=World Scenery\r\n");
  write_file((sim / "scenedb" / "scenery" / "old.bgl").string(), std::string(266, '\x01'));
  write_file((sim / "scenedb" / "scenery" / "old.log").string(), "an older log\r\n");
}

class prefixes : public testing::TestWithParam<std::string> {};

TEST_P(prefixes, each_ends_and_none_before_the_file_name_changes_the_folder) {
  const std::string input = read_file((fs::path(KORVELIX_PREFIX_SCRIPTS) / GetParam()).string());
  ASSERT_GE(input.size(), 2u) << "script " << GetParam();
  // The file name is the last line; it is taken once a byte of it is there.
  const std::size_t name_start = input.rfind('\n', input.size() - 2) + 1;
  const program p = program_under_test(KORVELIX_DEFAULT_BINARY);
  const throwaway_dir dir("prefix");
  const fs::path work = dir.path(), sim = work / "sim", in = work / "input";
  for (std::size_t n = 0; n <= input.size(); ++n) {
    const std::string cut = input.substr(0, n);
    SCOPED_TRACE("input cut after " + std::to_string(n) + " bytes");
    fs::remove_all(sim);
    lay_out(sim);
    const auto before = folder_tree(sim);
    write_file(in.string(), cut);

    const int status =
        run_shell("cd " + quoted(sim.string()) + " && timeout " + time_limit + " " + p.command() +
                  " < " + quoted(in.string()) + " > " + quoted((work / "stdout").string()) +
                  " 2> " + quoted((work / "stderr").string()));
    ASSERT_NE(-1, status) << "the run did not end by itself";
    ASSERT_NE(124, status) << "no end within " << time_limit << " s";
    ASSERT_TRUE(status == 0 || status == 1) << "status " << status << "\n"
                                            << read_file((work / "stderr").string());

    if (n <= name_start) {
      EXPECT_EQ(1, status);
      EXPECT_EQ(before, folder_tree(sim)) << "the folder changed";
    } else {
      std::string name = input.substr(name_start, n - name_start);
      if (name.back() == '\n') name.pop_back();
      if (name.back() == '\r') name.pop_back();
      EXPECT_EQ(0, status) << read_file((work / "stdout").string());
      const fs::path bgl = sim / "scenedb" / "scenery" / (name + ".bgl");
      EXPECT_EQ(266u, read_file(bgl.string()).size()) << bgl;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(scripts, prefixes, testing::ValuesIn(scripts()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return test_name(param.param);
                         });

}  // namespace
