// Every call of each kind the program makes, failed in turn: first a run
// that only counts the calls, then one run for each call of each kind with
// ENOSPC, one with EIO and, for the writes, one that writes half and one
// that writes half and then finds the disk full. After each, every file is
// as it was or whole and new, nothing is left beside them, and the status
// and the console say which.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "durability/durability.h"
#include "support/program.h"
#include "support/support.h"

namespace {

using namespace durability;

const char worked_cfg[] =
    "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
    "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n"
    "\r\n[Area.112]\r\nTitle=Airports\r\nLocal=Scenery\\Airports\r\nActive=TRUE\r\nLayer=112\r\n";

// An older scenery file of the same name: 266 bytes that no run writes.
std::string older_bgl() {
  std::string b(266, '\0');
  for (std::size_t k = 0; k < b.size(); ++k) b[k] = static_cast<char>(0x40 + k % 26);
  return b;
}

std::vector<scenario> scenarios() {
  return {
      {"registers", {{"scenery.cfg", worked_cfg}}},
      // The block goes in front of the last byte 0x1A, which a failure puts back.
      {"ends_with_0x1a", {{"scenery.cfg", std::string(worked_cfg) + "\x1A"}}},
      // A list of 200 kB, read and copied in several blocks, over an old backup.
      {"old_backup", {{"scenery.cfg", area_list(200000)}, {"scenery.org", "an older backup\r\n"}}},
      {"replaces_earlier_files",
       {{"scenery.cfg", worked_cfg},
        {"scenedb/scenery/navtest.bgl", older_bgl()},
        {"scenedb/scenery/navtest.log", "the log of an older run\r\n"}}},
      {"earlier_files_already_registered",
       {{"scenery.cfg", std::string(worked_cfg) +
                            "\r\n[Area.113]\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\n"
                            "Active=TRUE\r\nLayer=113\r\n"},
        {"scenedb/scenery/navtest.bgl", older_bgl()},
        {"scenedb/scenery/navtest.log", "the log of an older run\r\n"}}},
  };
}

// The scenario laid out, the files before and after a run undisturbed, and
// the calls that run made.
class fault_sweep : public testing::TestWithParam<scenario> {
 protected:
  void SetUp() override {
    lay_out(GetParam(), sim_);
    before_ = states_of(sim_);
    clean_ = run(sim_, dir_.path(), {});
    ASSERT_EQ(0, clean_.status) << clean_.console;
    after_ = states_of(sim_);
    ASSERT_TRUE(stray_files(sim_).empty());
    ASSERT_EQ(266u, after_.at("scenedb/scenery/navtest.bgl").value_or("").size());
    const std::string old_cfg = before_.at("scenery.cfg").value();
    if (before_.at("scenery.cfg") != after_.at("scenery.cfg")) {
      // The old list and one area block behind it, or in front of its last
      // byte 0x1A.
      const bool eot_last = !old_cfg.empty() && old_cfg.back() == '\x1A';
      const std::string kept = old_cfg.substr(0, old_cfg.size() - (eot_last ? 1 : 0));
      const std::string& now = *after_.at("scenery.cfg");
      ASSERT_EQ(kept, now.substr(0, kept.size()));
      ASSERT_TRUE(!eot_last || now.back() == '\x1A') << "the last 0x1A is gone";
      const std::string block =
          now.substr(kept.size(), now.size() - kept.size() - (eot_last ? 1 : 0));
      ASSERT_EQ(0u, block.find("\r\n\r\n[Area.")) << block;
      ASSERT_EQ(block.find("Title=Navigational Updates\r\n"),
                block.rfind("Title=Navigational Updates\r\n"))
          << block;
      ASSERT_EQ(old_cfg, after_.at("scenery.org").value_or("")) << "the backup is a copy";
    }
    // A static program would show the shim nothing.
    ASSERT_GT(count_of(clean_.trace, "write"), 0) << "the shim sees no call of the program";
  }

  throwaway_dir dir_{"sweep"};
  const fs::path sim_ = dir_.path() / "sim";
  file_states before_, after_;
  run_result clean_;
};

TEST_P(fault_sweep, every_failed_call_leaves_each_file_old_or_whole) {
  const scenario& s = GetParam();
  for_each_fault(
      clean_.trace, [&](const fault& f, const std::string& where) {
        lay_out(s, sim_);
        const run_result r = run(sim_, dir_.path(), f);
        const std::string wrong = violations(before_, after_, states_of(sim_), r, sim_);
        // What a failed flush was for may be lost on a power loss.
        EXPECT_FALSE(f.at("FAULT_CALL") == "fsync" && r.status == 0) << where << ": status 0";
        EXPECT_TRUE(wrong.empty())
            << where << ": status " << r.status << ", console ends \""
            << r.console.substr(r.console.size() > 80 ? r.console.size() - 80 : 0) << "\"\n"
            << wrong;
      });
}

// A SIGKILL just before each call: every file old or whole and new, at most
// the one temporary file of each, and the next run finishes the work.
TEST_P(fault_sweep, a_kill_before_any_call_leaves_files_the_next_run_completes) {
  const scenario& s = GetParam();
  for_each_kill(clean_.trace, [&](const fault& f, const std::string& where) {
    lay_out(s, sim_);
    const run_result killed = run(sim_, dir_.path(), f);
    EXPECT_NE(0, killed.status) << where << ": the kill did not stop the run";
    const std::string wrong = violations_after_kill(before_, after_, states_of(sim_), sim_);
    EXPECT_TRUE(wrong.empty()) << "killed before " << where << "\n" << wrong;
    const run_result next = run(sim_, dir_.path(), {});
    EXPECT_EQ(0, next.status) << "the run after a kill before " << where << "\n" << next.console;
    EXPECT_TRUE(stray_files(sim_).empty()) << "the run after a kill before " << where;
    EXPECT_TRUE(states_of(sim_) == after_)
        << "the run after a kill before " << where << " does not give the new files";
  });
}

INSTANTIATE_TEST_SUITE_P(scenarios, fault_sweep, testing::ValuesIn(scenarios()),
                         [](const testing::TestParamInfo<scenario>& p) { return p.param.name; });

}  // namespace
