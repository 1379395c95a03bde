// Other programs at work in the folder while a run holds it, and runs cut
// short by a kill: the fault shim runs a command just before a chosen call
// of the program (another program's bytes, a removal, a SIGKILL).
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "durability/durability.h"
#include "support/program.h"
#include "support/support.h"

namespace {

using namespace durability;

const std::string list = area_list(600);
const char other_area[] =
    "\r\n[Area.200]\r\nTitle=Another add-on\r\nLocal=Addons\\Other\r\nActive=TRUE\r\nLayer=200\r\n";

// The number of the last open of scenery.cfg before the first write to it
// (the append's open), from a counting run's trace; 0 without one.
long append_open(const std::string& trace) {
  long open = 0;
  for (const call& c : calls_of(trace)) {
    if (c.kind == "open" && ends_with(c.path, "scenery.cfg")) open = c.n;
    if (c.kind == "write" && ends_with(c.path, "/scenery.cfg")) return open;
  }
  return 0;
}

class other_program : public testing::Test {
 protected:
  void SetUp() override {
    sim_ = dir_.path() / "sim";
    lay_out(start_, sim_);
    counting_ = run(sim_, dir_.path(), {});
    ASSERT_EQ(0, counting_.status) << counting_.console;
    block_ = read_file((sim_ / "scenery.cfg").string()).substr(list.size());
    ASSERT_EQ(83u, block_.size());
    lay_out(start_, sim_);
  }

  std::string cfg() { return read_file((sim_ / "scenery.cfg").string()); }

  throwaway_dir dir_{"other"};
  fs::path sim_;
  const scenario start_{"list", {{"scenery.cfg", list}}};
  run_result counting_;
  std::string block_;  // the area block of a run on the list alone
};

const std::string append_more = "printf '%s' '" + std::string(other_area) + "' >> scenery.cfg";

TEST_F(other_program, its_bytes_survive_an_append_that_fails) {
  const long write = nth_call_on(counting_.trace, "write", "/scenery.cfg");
  const long sync = nth_call_on(counting_.trace, "fsync", "/scenery.cfg");
  ASSERT_GT(write, 0) << "no write to scenery.cfg in\n" << counting_.trace;
  struct when {
    const char* name;
    fault f;
    std::string expected;  // scenery.cfg afterwards
  };
  const std::vector<when> cases = {
      // Its area is added just before our block, whose write then fails.
      {"before the write",
       {{"FAULT_CALL", "write"},
        {"FAULT_NTH", std::to_string(write)},
        {"FAULT_ERRNO", std::to_string(ENOSPC)}},
       list + other_area},
      // Its area is added just before our block, which is half written when
      // the disk fills: the file ends with our bytes, which are taken back.
      {"before a half write",
       {{"FAULT_CALL", "write"},
        {"FAULT_NTH", std::to_string(write)},
        {"FAULT_SHORT", "2"},
        {"FAULT_ERRNO", std::to_string(ENOSPC)}},
       list + other_area},
      // Its area follows our block, whose flush then fails: the file no
      // longer ends with our bytes, so it is left as it is.
      {"before the flush",
       {{"FAULT_CALL", "fsync"},
        {"FAULT_NTH", std::to_string(sync)},
        {"FAULT_ERRNO", std::to_string(EIO)}},
       list + block_ + other_area},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.f.at("FAULT_NTH") == "0") {
      ADD_FAILURE() << "scenery.cfg is never flushed";
      continue;
    }
    lay_out(start_, sim_);
    fault f = c.f;
    f["FAULT_HOOK"] = append_more;
    const run_result r = run(sim_, dir_.path(), f);
    EXPECT_EQ(1, r.status);
    EXPECT_TRUE(ends_with(r.console, "Cannot update file SCENERY.CFG - Program terminated ! \n"))
        << r.console;
    EXPECT_EQ(c.expected, cfg());
  }
}

TEST_F(other_program, a_list_removed_before_the_append_is_not_made_anew) {
  const long open = append_open(counting_.trace);
  ASSERT_GT(open, 0) << counting_.trace;
  const run_result r = run(sim_, dir_.path(),
                           {{"FAULT_CALL", "open"},
                            {"FAULT_NTH", std::to_string(open)},
                            {"FAULT_HOOK", "rm scenery.cfg"}});
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(ends_with(r.console, "Cannot update file SCENERY.CFG - Program terminated ! \n"))
      << r.console;
  EXPECT_FALSE(fs::exists(sim_ / "scenery.cfg"));
}

// Another program adds an area while the run holds the folder, after the run
// has read the list: by appending, or by saving the file anew under the same
// name as an editor does. The backup, the number and the append then come
// from the list as the other program left it.
TEST_F(other_program, an_area_added_after_the_reading_is_counted) {
  const long open = append_open(counting_.trace);
  const long backup_rename = nth_call_on(counting_.trace, "rename", "scenery.org.korvelix-new");
  const long backup_write = nth_call_on(counting_.trace, "write", "scenery.org.korvelix-new");
  ASSERT_GT(open, 0) << counting_.trace;
  ASSERT_GT(backup_rename, 0) << counting_.trace;
  ASSERT_GT(backup_write, 0) << counting_.trace;
  const std::string save_anew = "cp scenery.cfg edited && printf '%s' '" + std::string(other_area) +
                                "' >> edited && mv edited scenery.cfg";
  struct change {
    const char* name;
    std::string call;
    long nth;
    std::string hook;
  };
  const std::vector<change> changes = {
      {"appended before the append's open", "open", open, append_more},
      {"saved anew before the append's open", "open", open, save_anew},
      {"appended while the backup copy reads it", "write", backup_write, append_more},
      {"appended before the backup is put in place", "rename", backup_rename, append_more},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    lay_out(start_, sim_);
    const run_result r =
        run(sim_, dir_.path(),
            {{"FAULT_CALL", c.call}, {"FAULT_NTH", std::to_string(c.nth)}, {"FAULT_HOOK", c.hook}});
    EXPECT_EQ(0, r.status) << r.console;
    const std::string theirs = list + other_area;
    const std::string now = cfg();
    ASSERT_EQ(theirs, now.substr(0, theirs.size()));
    const std::string ours = now.substr(theirs.size());
    EXPECT_NE(std::string::npos, ours.find("[Area.201]\r\n")) << ours;
    EXPECT_NE(std::string::npos, ours.find("Layer=201\r\n")) << ours;
    EXPECT_EQ(1u, occurrences(now, "Title=Navigational Updates"));
    EXPECT_TRUE(read_file((sim_ / "scenery.org").string()) == theirs)
        << "the backup is not the list the area was appended to";
    EXPECT_EQ(std::vector<std::string>{}, stray_files(sim_));
  }
}

// At the last moment, after the run's checks and just before its write, an
// editor saves the list anew (a new file renamed over it), or a program
// removes it: the block must not go to the file that no longer has the
// name. Either the list under the name gets the area, or the run says it
// could not update it and leaves what stands under the name as it is.
TEST_F(other_program, a_list_replaced_just_before_the_write_is_not_reported_updated_without_it) {
  const long write = nth_call_on(counting_.trace, "write", "/scenery.cfg");
  ASSERT_GT(write, 0) << counting_.trace;
  struct change {
    const char* name;
    std::string hook;
    std::optional<std::string> left;  // what the other program leaves under the name
  };
  const std::vector<change> changes = {
      {"saved anew",
       "cp scenery.cfg edited && printf '; a comment added by an editor\\r\\n' >> edited && "
       "mv edited scenery.cfg",
       list + "; a comment added by an editor\r\n"},
      {"removed", "rm scenery.cfg", std::nullopt},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    lay_out(start_, sim_);
    const run_result r = run(
        sim_, dir_.path(),
        {{"FAULT_CALL", "write"}, {"FAULT_NTH", std::to_string(write)}, {"FAULT_HOOK", c.hook}});
    const std::optional<std::string> now = states_of(sim_).at("scenery.cfg");
    if (r.status == 0) {
      EXPECT_TRUE(c.left && now && now->substr(0, c.left->size()) == *c.left &&
                  occurrences(*now, "Title=Navigational Updates") == 1)
          << "the run reported the update, but the list under the name has no area\n"
          << r.console;
    } else {
      EXPECT_EQ(1, r.status);
      EXPECT_TRUE(ends_with(r.console, "Cannot update file SCENERY.CFG - Program terminated ! \n"))
          << r.console;
      EXPECT_TRUE(now == c.left) << "the other program's change is undone";
    }
  }
}

// A run cut short leaves at most one temporary file per target; the next
// run clears it, never through a link, and finishes normally.
TEST_F(other_program, stale_temporary_files_are_removed_not_written_through) {
  const fs::path victim = dir_.path() / "victim";
  for (const char* temp :
       {"scenedb/scenery/navtest.bgl.korvelix-new", "scenedb/scenery/navtest.log.korvelix-new",
        "scenery.org.korvelix-new"}) {
    enum class stale { file, symbolic_link, hard_link };
    for (const auto& [kind, what] :
         {std::pair{stale::file, "a file"}, std::pair{stale::symbolic_link, "a symbolic link"},
          std::pair{stale::hard_link, "a hard link"}}) {
      SCOPED_TRACE(std::string(temp) + " as " + what);
      lay_out(start_, sim_);
      write_file(victim.string(), "another file of the user\n");
      if (kind == stale::file)
        write_file((sim_ / temp).string(), "half of a file a killed run left behind");
      else if (kind == stale::symbolic_link)
        fs::create_symlink(victim, sim_ / temp);
      else
        fs::create_hard_link(victim, sim_ / temp);
      const run_result r = run(sim_, dir_.path(), {});
      EXPECT_EQ(0, r.status) << r.console;
      EXPECT_EQ(std::vector<std::string>{}, stray_files(sim_));
      EXPECT_EQ("another file of the user\n", read_file(victim.string()));
      EXPECT_EQ(list + block_, cfg());
      EXPECT_EQ(list, read_file((sim_ / "scenery.org").string()));
    }
  }
}

// A link under the name of the scenery file or the log, to another file of
// the user's: the link is replaced by the new file, and the file it named
// keeps its bytes.
TEST_F(other_program, links_at_the_names_are_replaced_never_written_through) {
  const fs::path victim = dir_.path() / "victim";
  lay_out(start_, sim_);
  ASSERT_EQ(0, run(sim_, dir_.path(), {}).status);
  const file_states fresh = states_of(sim_);
  for (const char* name : {"scenedb/scenery/navtest.bgl", "scenedb/scenery/navtest.log"}) {
    SCOPED_TRACE(name);
    lay_out(start_, sim_);
    write_file(victim.string(), "another file of the user\n");
    fs::create_symlink(victim, sim_ / name);
    const run_result r = run(sim_, dir_.path(), {});
    EXPECT_EQ(0, r.status) << r.console;
    EXPECT_EQ("another file of the user\n", read_file(victim.string()));
    EXPECT_FALSE(fs::is_symlink(sim_ / name));
    EXPECT_TRUE(states_of(sim_) == fresh);
  }
}

TEST_F(other_program, kills_during_the_backup_then_a_normal_run) {
  // A list of 20 MB takes many writes to copy.
  const std::string big = area_list(20u << 20);
  const scenario large{"large", {{"scenery.cfg", big}}};
  lay_out(large, sim_);
  const run_result counted = run(sim_, dir_.path(), {});
  ASSERT_EQ(0, counted.status) << counted.console;
  const std::string registered = cfg();
  std::vector<long> backup_writes;
  for (long k = 1;; ++k) {
    const long n = nth_call_on(counted.trace, "write", "/scenery.org.korvelix-new", k);
    if (n == 0) break;
    backup_writes.push_back(n);
  }
  ASSERT_FALSE(backup_writes.empty()) << "no write to scenery.org.korvelix-new";
  lay_out(large, sim_);
  const std::string kill = "kill -KILL $PPID";
  // Three runs killed one after the other: at the first write of the
  // backup, in the middle, at the last; then one before the append.
  std::vector<fault> kills;
  for (const long n :
       {backup_writes.front(), backup_writes[backup_writes.size() / 2], backup_writes.back()})
    kills.push_back(
        {{"FAULT_CALL", "write"}, {"FAULT_NTH", std::to_string(n)}, {"FAULT_HOOK", kill}});
  const long append = nth_call_on(counted.trace, "write", "/scenery.cfg");
  if (append > 0)
    kills.push_back(
        {{"FAULT_CALL", "write"}, {"FAULT_NTH", std::to_string(append)}, {"FAULT_HOOK", kill}});
  for (const auto& f : kills) {
    SCOPED_TRACE("killed before write " + f.at("FAULT_NTH"));
    const run_result r = run(sim_, dir_.path(), f);
    EXPECT_NE(0, r.status);
    const std::vector<std::string> stray = stray_files(sim_);
    EXPECT_LE(stray.size(), 1u);
    for (const auto& name : stray) EXPECT_EQ("scenery.org.korvelix-new", name);
    EXPECT_EQ(big, cfg());
  }
  const run_result r = run(sim_, dir_.path(), {});
  EXPECT_EQ(0, r.status) << r.console;
  EXPECT_EQ(std::vector<std::string>{}, stray_files(sim_));
  const std::string now = cfg();
  EXPECT_EQ(1u, occurrences(now, "Title=Navigational Updates"));
  EXPECT_TRUE(now == registered) << "scenery.cfg is not the list with one block after it";
  EXPECT_TRUE(read_file((sim_ / "scenery.org").string()) == big) << "scenery.org is not a copy";
}

}  // namespace
