// A disk that fills up while the backup is written or the area appended to
// scenery.cfg. /dev/full cannot stand in for a file that is read before it
// is written, so the run gets a file size limit instead (prlimit, with
// SIGXFSZ ignored so that a write beyond it fails rather than ending the
// process). KORVELIX_BINARY as for the cases; under KORVELIX_LAUNCHER it is
// skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

class full_disk : public testing::Test {
 protected:
  void SetUp() override {
    if (p_.launched()) GTEST_SKIP() << "a file size limit on the launcher limits its own files too";
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "needs prlimit";
    dir_ = std::make_unique<throwaway_dir>("full");
    work_ = dir_->path();
    sim_ = work_ / "sim";
    fs::create_directories(sim_ / "scenedb" / "scenery");
  }

  // A list of areas of at least size bytes.
  static std::string areas(std::size_t size) {
    std::string cfg =
        "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
        "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n";
    for (int area = 112; cfg.size() < size; ++area) {
      const std::string n = std::to_string(area);
      cfg += "\r\n[Area." + n + "]\r\nTitle=Lakes " + n + "\r\nLocal=Scenery\\Lakes\r\n" +
             "Active=TRUE\r\nLayer=" + n + "\r\n";
    }
    return cfg;
  }

  // Runs the VOR de-activation, base name navtest, under the file size
  // limit; returns the console output and sets status.
  std::string run_limited(std::size_t limit, std::string& status) {
    write_file((work_ / "input").string(), "1\n52\n18\n0\n-1\n5\n30\n113.60\ny\ny\nnavtest\n");
    // The console goes through a pipe, which the limit does not reach.
    EXPECT_EQ(0, run_shell("cd " + quoted(sim_.string()) + " && sh -c " +
                           quoted("trap '' XFSZ; prlimit --fsize=" + std::to_string(limit) + " " +
                                  p_.command() + " < " + quoted((work_ / "input").string()) +
                                  "; echo $? > " + quoted((work_ / "status").string())) +
                           " | cat > " + quoted((work_ / "stdout").string())));
    status = read_file((work_ / "status").string());
    return read_file((work_ / "stdout").string());
  }

  static bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  const program p_ = program_under_test(KORVELIX_DEFAULT_BINARY);
  std::unique_ptr<throwaway_dir> dir_;
  fs::path work_, sim_;
};

TEST_F(full_disk, an_area_that_does_not_fit_leaves_scenery_cfg_as_it_was) {
  const std::string cfg = areas(400);
  write_file((sim_ / "scenery.cfg").string(), cfg);
  // Room for the 266-byte scenery file, the log and the backup (as large as
  // scenery.cfg), and for part of the 83-byte block.
  std::string status;
  const std::string console = run_limited(cfg.size() + 40, status);
  EXPECT_EQ("1\n", status) << "exit status";
  EXPECT_TRUE(ends_with(console, "Cannot update file SCENERY.CFG - Program terminated ! \n"))
      << console;
  EXPECT_EQ(cfg, read_file((sim_ / "scenery.cfg").string())) << "scenery.cfg";
  EXPECT_EQ(cfg, read_file((sim_ / "scenery.org").string())) << "scenery.org";
  EXPECT_EQ(266u, read_file((sim_ / "scenedb" / "scenery" / "navtest.bgl").string()).size());
}

TEST_F(full_disk, a_backup_that_does_not_fit_leaves_both_files_as_they_were) {
  const std::string cfg = areas(40000);
  const std::string old_backup = "an older backup\r\n";
  write_file((sim_ / "scenery.cfg").string(), cfg);
  write_file((sim_ / "scenery.org").string(), old_backup);
  // Room for the scenery file and the log, and for 16 KiB of the backup.
  std::string status;
  const std::string console = run_limited(16384, status);
  EXPECT_EQ("1\n", status) << "exit status";
  EXPECT_TRUE(ends_with(console, "\nCannot write file SCENERY.ORG - Program terminated ! \n"))
      << console;
  EXPECT_EQ(cfg, read_file((sim_ / "scenery.cfg").string())) << "scenery.cfg";
  EXPECT_EQ(old_backup, read_file((sim_ / "scenery.org").string())) << "scenery.org";
  EXPECT_EQ(266u, read_file((sim_ / "scenedb" / "scenery" / "navtest.bgl").string()).size());
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(sim_)) names.insert(entry.path().filename());
  EXPECT_EQ((std::set<std::string>{"scenedb", "scenery.cfg", "scenery.org"}), names);
}

}  // namespace
