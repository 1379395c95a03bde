// A scenery.org that is a link never costs a byte of scenery.cfg or of what
// it leads to, on every build: the backup takes the place of the link itself
// and the area is registered, or (where the platform cannot replace the
// link, as Wine cannot while scenery.cfg is open) the run ends at the backup
// with both files as they were. The Linux build always does the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const char list[] =
    "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
    "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n\r\n"
    "[Area.112]\r\nTitle=Airports\r\nLocal=Scenery\\Airports\r\nActive=TRUE\r\nLayer=112\r\n";
const char block[] =
    "\r\n\r\n[Area.113]\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\nActive=TRUE\r\n"
    "Layer=113\r\n";

class backup_link : public testing::TestWithParam<const char*> {};

TEST_P(backup_link, costs_no_byte_of_either_file) {
  const throwaway_dir dir("link");
  const fs::path work = dir.path(), sim = work / "sim";
  fs::create_directories(sim / "scenedb" / "scenery");
  write_file((sim / "scenery.cfg").string(), list);
  write_file((work / "other").string(), "another file\r\n");
  fs::copy_file(fs::path(KORVELIX_BASES) / "navtest" / "input", work / "input");
  const std::string kind = GetParam();
  if (kind == "hard") fs::create_hard_link(sim / "scenery.cfg", sim / "scenery.org");
  if (kind == "symbolic") fs::create_symlink("scenery.cfg", sim / "scenery.org");
  if (kind == "elsewhere") fs::create_symlink(work / "other", sim / "scenery.org");

  const program p = program_under_test(KORVELIX_DEFAULT_BINARY);
  const int status =
      run_shell("cd " + quoted(sim.string()) + " && " + p.command() + " < " +
                quoted((work / "input").string()) + " > " + quoted((work / "stdout").string()));
  const std::string console = lf_line_ends(read_file((work / "stdout").string()));
  const std::string cfg = read_file((sim / "scenery.cfg").string());

  EXPECT_EQ("another file\r\n", read_file((work / "other").string())) << "the link's target";
  const std::string stopped = "Cannot write file SCENERY.ORG - Program terminated ! \n";
  if (p.launched() && ends_with(console, stopped)) {
    EXPECT_NE(0, status);
    EXPECT_EQ(list, cfg) << "scenery.cfg";
  } else {
    EXPECT_EQ(0, status) << console;
    EXPECT_EQ(std::string(list) + block, cfg) << "scenery.cfg";
    EXPECT_FALSE(fs::is_symlink(sim / "scenery.org"));
    EXPECT_EQ(list, read_file((sim / "scenery.org").string())) << "scenery.org";
  }
  std::size_t names = 0;
  for (auto it = fs::directory_iterator(sim); it != fs::directory_iterator(); ++it) ++names;
  EXPECT_EQ(3u, names) << "scenedb, scenery.cfg and scenery.org only";
}

INSTANTIATE_TEST_SUITE_P(links, backup_link, testing::Values("hard", "symbolic", "elsewhere"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

}  // namespace
