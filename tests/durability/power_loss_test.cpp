// A power loss during a run of korvelix or korvelix-import and right after it: the simulator folder
// lies on an ext4 image mounted through a loop device, and the file system is cut off
// (EXT4_IOC_SHUTDOWN without flushing its journal, shutdown_fs) just before a flush or a rename of
// the run, or right after the run ended. After the next mount each file is as it was or whole and
// new, never empty, torn or filled with NULs; what the console had reported by then is on the disk;
// and a run afterwards finishes normally. Needs root, mkfs.ext4 and a loop
// device; skipped openly, with the reason, without them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "durability/durability.h"
#include "support/program.h"
#include "support/support.h"

namespace {

using namespace durability;

class power_loss : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting an ext4 image needs root";
    if (run_shell("command -v mkfs.ext4 >/dev/null 2>&1 && command -v mount >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "needs mkfs.ext4 and mount (e2fsprogs, mount)";
    if (!fs::exists("/dev/loop-control")) GTEST_SKIP() << "no loop devices (/dev/loop-control)";
    dir_ = std::make_unique<throwaway_dir>("power");
    image_ = dir_->path() / "ext4.img";
    mnt_ = dir_->path() / "mnt";
    fs::create_directories(mnt_);
    ASSERT_EQ(0, run_shell("truncate -s 64M " + quoted(image_.string()) + " && mkfs.ext4 -q -F " +
                           quoted(image_.string()) + " >/dev/null 2>&1"));
    if (!mount()) GTEST_SKIP() << "the ext4 image could not be mounted through a loop device";
    mounted_ = true;
  }

  void TearDown() override {
    if (mounted_)
      run_shell("umount " + quoted(mnt_.string()) + " 2>/dev/null || umount -l " +
                quoted(mnt_.string()));
  }

  bool mount() {
    return run_shell("mount -o loop " + quoted(image_.string()) + " " + quoted(mnt_.string()) +
                     " 2>/dev/null") == 0;
  }

  // Unmounts the cut-off file system and mounts it again, which replays its
  // journal as the start after a power loss does.
  void remount() {
    ASSERT_EQ(0, run_shell("umount " + quoted(mnt_.string())));
    mounted_ = false;
    ASSERT_TRUE(mount()) << "the image does not mount again";
    mounted_ = true;
  }

  // Runs of p on list, cut off at each moment.
  void cut_runs(const program_case& p, const std::string& list);

  // What is wrong with the files now after a run cut off with the console
  // reported.
  static void check(const program_case& p, const file_states& before, const file_states& after,
                    const file_states& now, const std::string& reported, bool ended);

  std::unique_ptr<throwaway_dir> dir_;
  fs::path image_, mnt_;
  bool mounted_ = false;
};

// On a list of 100 kB and on one of 5 MB, whose copy the kernel may have
// begun to write back when the power goes.
TEST_F(power_loss, each_file_is_old_or_whole_and_what_was_reported_stays) {
  for (const program_case& p : programs()) {
    SCOPED_TRACE(p.name);
    for (const std::size_t size : {std::size_t{100000}, std::size_t{5} << 20}) {
      SCOPED_TRACE("a list of " + std::to_string(size) + " bytes");
      cut_runs(p, area_list(size));
    }
  }
}

void power_loss::check(const program_case& p, const file_states& before, const file_states& after,
                       const file_states& now, const std::string& reported, bool ended) {
  std::map<std::string, bool> is_new;
  for (const auto& name : p.files) {
    is_new[name] = now.at(name) == after.at(name);
    const auto& got = now.at(name);
    EXPECT_TRUE(got == before.at(name) || is_new[name])
        << name << " is neither as it was nor whole and new: "
        << (got ? std::to_string(got->size()) + " bytes, " +
                      std::to_string(std::count(got->begin(), got->end(), '\0')) + " NULs"
                : "absent");
  }
  for (const auto& [text, files] : p.reports) {
    if (reported.find(text) == std::string::npos) continue;
    for (const auto& name : files)
      EXPECT_TRUE(is_new[name]) << name << " lost what the console reported: " << text;
  }
  for (const auto& name : p.files) {
    if (ended) {
      EXPECT_TRUE(is_new[name]) << name << " after the run";
    }
    if (is_new["scenery.cfg"] && now.at("scenery.cfg") != before.at("scenery.cfg")) {
      EXPECT_TRUE(is_new[name]) << name << " is not new although scenery.cfg is";
    }
  }
  for (const auto& base : p.bases) {
    if (!is_new["scenedb/scenery/" + base + ".log"]) continue;
    EXPECT_TRUE(is_new["scenedb/scenery/" + base + ".bgl"])
        << "the new log of " << base << " beside the old scenery file";
  }
}

void power_loss::cut_runs(const program_case& p, const std::string& list) {
  const scenario start = p.start(list);
  const fs::path work = dir_->path();
  const fs::path sim = mnt_ / "sim";

  // The files before and after a run undisturbed, and the calls it makes.
  const fs::path reference = work / "reference";
  lay_out(start, reference);
  const file_states before = states_of(reference, p.files);
  const run_result clean = p.run(reference, work, {}, "");
  ASSERT_EQ(0, clean.status) << clean.console << clean.errors;
  const file_states after = states_of(reference, p.files);

  struct moment {
    std::string name;
    fault f;  // empty: right after the run ended
  };
  std::vector<moment> moments;
  const fs::path seen = work / "seen";  // the console at the power loss
  const std::string cut = quoted(SHUTDOWN_FS) + " " + quoted(mnt_.string()) + " && cp " +
                          quoted((work / "console").string()) + " " + quoted(seen.string());
  for (const char* kind : {"fsync", "rename"})
    for (long n = 1; n <= count_of(clean.trace, kind); ++n)
      moments.push_back(
          {std::string("before ") + kind + " " + std::to_string(n) + " (" +
               path_of_call(clean.trace, kind, n) + ")",
           {{"FAULT_CALL", kind}, {"FAULT_NTH", std::to_string(n)}, {"FAULT_HOOK", cut}}});
  moments.push_back({"after the run ended", {}});

  for (const auto& m : moments) {
    SCOPED_TRACE(m.name);
    std::error_code ec;
    fs::remove(seen, ec);
    lay_out(start, sim);
    // What the folder held before the run is on the disk.
    ASSERT_EQ(0, run_shell("sync -f " + quoted(sim.string())));
    const run_result r = p.run(sim, work, m.f, "");
    std::string reported = r.console;
    if (m.f.empty()) {
      ASSERT_EQ(0, r.status) << r.console << r.errors;
      ASSERT_EQ(0, run_shell(quoted(SHUTDOWN_FS) + " " + quoted(mnt_.string())));
    } else {
      // The hook keeps the console only once the file system is cut off.
      ASSERT_TRUE(fs::exists(seen)) << "the file system was not cut off";
      reported = read_file(seen.string());
    }
    remount();
    check(p, before, after, states_of(sim, p.files), reported, m.f.empty());

    // The next run clears what the cut-off one left and registers once.
    const run_result again = p.run(sim, work, {}, "");
    EXPECT_EQ(0, again.status) << again.console << again.errors;
    EXPECT_EQ(std::vector<std::string>{}, stray_files(sim, p.files));
    EXPECT_TRUE(states_of(sim, p.files) == after)
        << "a run after the power loss does not give the new files";
  }
}

}  // namespace
