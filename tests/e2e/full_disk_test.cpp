// A disk that fills up while the backup is written or the area appended to
// scenery.cfg. /dev/full cannot stand in for a file that is read before it
// is written, so the run gets a file size limit instead (prlimit). The
// program ignores SIGXFSZ itself, so that a write beyond the limit fails
// rather than ending the process. KORVELIX_BINARY as for the cases; under
// KORVELIX_LAUNCHER it is skipped.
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

  // Runs the answers of the base navtest (the VOR de-activation, base name
  // navtest) under the file size limit; returns the console output and sets status.
  std::string run_limited(std::size_t limit, std::string& status) {
    const std::string input = (fs::path(KORVELIX_BASES) / "navtest" / "input").string();
    // The console goes through a pipe, which the limit does not reach.
    EXPECT_EQ(0, run_shell("cd " + quoted(sim_.string()) + " && sh -c " +
                           quoted("prlimit --fsize=" + std::to_string(limit) + " " + p_.command() +
                                  " < " + quoted(input) + "; echo $? > " +
                                  quoted((work_ / "status").string())) +
                           " | cat > " + quoted((work_ / "stdout").string())));
    status = read_file((work_ / "status").string());
    return read_file((work_ / "stdout").string());
  }

  const program p_ = program_under_test(KORVELIX_DEFAULT_BINARY);
  std::unique_ptr<throwaway_dir> dir_;
  fs::path work_, sim_;
};

TEST_F(full_disk, an_area_that_does_not_fit_leaves_scenery_cfg_as_it_was) {
  const std::string cfg = area_list(400);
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
  const std::string cfg = area_list(40000);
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

// A limit below the size of the list: the backup cannot be written, the
// run ends with its message, never killed (status 153), and no temporary
// file stays anywhere.
TEST_F(full_disk, a_file_size_limit_is_a_write_error_and_leaves_no_temporary) {
  const std::string cfg = area_list(13000);
  write_file((sim_ / "scenery.cfg").string(), cfg);
  std::string status;
  const std::string console = run_limited(600, status);
  EXPECT_EQ("1\n", status) << "exit status";
  EXPECT_TRUE(ends_with(console, "\nCannot write file SCENERY.ORG - Program terminated ! \n"))
      << console;
  EXPECT_EQ(cfg, read_file((sim_ / "scenery.cfg").string())) << "scenery.cfg";
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(sim_))
    names.insert(entry.path().lexically_relative(sim_).generic_string());
  EXPECT_EQ((std::set<std::string>{"scenedb", "scenedb/scenery", "scenedb/scenery/navtest.bgl",
                                   "scenedb/scenery/navtest.log", "scenery.cfg"}),
            names);
}

}  // namespace
