// A disk that fills up while the area is appended to scenery.cfg. /dev/full
// cannot stand in for a file that is read before it is written, so the run
// gets a file size limit instead (prlimit, with SIGXFSZ ignored so that a
// write beyond it fails rather than ending the process): the scenery file,
// the log and the backup fit under it, the appended block does not.
// KORVELIX_BINARY as for the cases; under KORVELIX_LAUNCHER it is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

TEST(full_disk, an_area_that_does_not_fit_leaves_scenery_cfg_as_it_was) {
  const program p = program_under_test(KORVELIX_DEFAULT_BINARY);
  if (p.launched()) GTEST_SKIP() << "a file size limit on the launcher limits its own files too";
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "needs prlimit";

  std::string cfg =
      "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
      "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n";
  for (int area = 112; cfg.size() < 400; ++area) {
    const std::string n = std::to_string(area);
    cfg += "\r\n[Area." + n + "]\r\nTitle=Lakes " + n + "\r\nLocal=Scenery\\Lakes\r\n" +
           "Active=TRUE\r\nLayer=" + n + "\r\n";
  }
  // Room for the 266-byte scenery file, the log and the backup (as large as
  // scenery.cfg), and for part of the 83-byte block.
  const std::size_t limit = cfg.size() + 40;

  const throwaway_dir dir("full");
  const fs::path work = dir.path(), sim = work / "sim";
  fs::create_directories(sim / "scenedb" / "scenery");
  write_file((sim / "scenery.cfg").string(), cfg);
  write_file((work / "input").string(), "1\n52\n18\n0\n-1\n5\n30\n113.60\ny\ny\nnavtest\n");

  // The console goes through a pipe, which the limit does not reach.
  ASSERT_EQ(0, run_shell("cd " + quoted(sim.string()) + " && sh -c " +
                         quoted("trap '' XFSZ; prlimit --fsize=" + std::to_string(limit) + " " +
                                p.command() + " < " + quoted((work / "input").string()) +
                                "; echo $? > " + quoted((work / "status").string())) +
                         " | cat > " + quoted((work / "stdout").string())));
  EXPECT_EQ("1\n", read_file((work / "status").string())) << "exit status";

  const std::string console = read_file((work / "stdout").string());
  const std::string message = "Cannot update file SCENERY.CFG - Program terminated ! \n";
  ASSERT_GE(console.size(), message.size());
  EXPECT_EQ(message, console.substr(console.size() - message.size())) << "console output";
  EXPECT_EQ(cfg, read_file((sim / "scenery.cfg").string())) << "scenery.cfg";
  EXPECT_EQ(cfg, read_file((sim / "scenery.org").string())) << "scenery.org";
  EXPECT_EQ(266u, read_file((sim / "scenedb" / "scenery" / "navtest.bgl").string()).size());
}

}  // namespace
