// korvelix-import under the faults korvelix is tried with: each call of each
// kind failed in turn (ENOSPC, EIO, half a write, half a write and then a
// full disk), and a SIGKILL before each call. Three stations of the
// OurAirports extract, one of them replacing an earlier pair of files. After
// each run every file is as it was or whole and new, a station the report
// calls written has both its files new and its line in the record, the
// record lists only stations whose scenery file is new, nothing else is
// left, and the status says which (2 only for an input that cannot be
// read); after a kill the next run finishes the work.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "durability/durability.h"
#include "support/program.h"
#include "support/support.h"

namespace {

using namespace durability;

// What the importer stages and removes at once to see that the scenery
// folder takes files, before the first station: a kill between the two
// leaves its temporary file, which the next run clears.
const std::string import_probe = "scenedb/scenery/korvelix-import";

const scenario start = import_start(
    "[General]\r\nTitle=World Scenery\r\n\r\n[Area.111]\r\nTitle=Coastlines\r\n"
    "Local=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n");

class import_sweep : public testing::Test {
 protected:
  void SetUp() override {
    lay_out(start, sim_);
    before_ = states_of(sim_, names_);
    clean_ = import();
    ASSERT_EQ(0, clean_.status) << clean_.console << clean_.errors;
    after_ = states_of(sim_, names_);
    for (const auto& name : names_) ASSERT_NE(before_.at(name), after_.at(name)) << name;
    ASSERT_TRUE(stray_files(sim_, names_).empty());
    ASSERT_GT(count_of(clean_.trace, "write"), 0) << "the shim sees no call of the program";
  }

  run_result import(const fault& f = {}) const { return run_import(sim_, dir_.path(), f); }

  // What is wrong after a run that may have failed anywhere; after a kill
  // only the files, each of which may have its one temporary file beside it.
  std::string violations(const run_result& r, bool killed) const {
    std::ostringstream v;
    file_states now = states_of(sim_, names_);
    // The stations the report calls written whole.
    const auto listed = r.console.find("Written whole:\n");
    const std::string list = listed == std::string::npos
                                 ? ""
                                 : r.console.substr(listed, r.console.find(" written (") - listed);
    std::vector<std::string> reported;
    for (const auto& s : import_stations)
      if ((!killed && r.status == 0) ||
          list.find("  " + s + ".bgl, " + s + ".log\n") != std::string::npos)
        reported.push_back(s);
    // A record of part of the run is as good as the whole one here.
    const std::string record_wrong = record_violations(before_, after_, now, reported);
    v << record_wrong;
    if (record_wrong.empty() && now.at(import_record_file) != before_.at(import_record_file))
      now[import_record_file] = after_.at(import_record_file);
    const std::map<std::string, bool> fresh =
        old_or_new(before_, after_, now, sim_, names_, killed, v, {import_probe});
    auto is_new = [&fresh](const std::string& name) { return fresh.at(name); };
    bool any_pair = false;
    for (const auto& s : import_stations)
      any_pair = any_pair || (is_new("scenedb/scenery/" + s + ".bgl") &&
                              is_new("scenedb/scenery/" + s + ".log"));
    if (is_new("scenery.cfg") && !any_pair) v << "  the area registered without a station\n";
    if (killed) return v.str();

    if (r.status == 0) {
      for (const auto& name : names_)
        if (!is_new(name)) v << "  status 0 with " << name << " not new\n";
      if (!ends_with(r.console, "area \"Navigational Updates\" registered.\n"))
        v << "  status 0 without the summary\n";
      return v.str();
    }
    // An input that cannot be read is a status of its own, before anything is written.
    if (r.status == 2) {
      if (r.errors.find(": cannot be read: ") == std::string::npos)
        v << "  status 2 without an input that cannot be read\n";
      if (!(now == before_)) v << "  status 2 with a file changed\n";
    } else if (r.status != 1) {
      v << "  status " << r.status << " (1 or 2 expected)\n";
    }
    if (r.errors.empty() && r.console.find("not registered: ") == std::string::npos)
      v << "  status " << r.status << " and nothing says why\n";
    for (const auto& s : reported)
      if (!(is_new("scenedb/scenery/" + s + ".bgl") && is_new("scenedb/scenery/" + s + ".log")))
        v << "  " << s << " reported written, its files not both new\n";
    return v.str();
  }

  throwaway_dir dir_{"import-sweep"};
  const fs::path sim_ = dir_.path() / "sim";
  const std::vector<std::string> names_ = import_files();
  file_states before_, after_;
  run_result clean_;
};

TEST_F(import_sweep, every_failed_call_leaves_each_file_old_or_whole) {
  for_each_fault(clean_.trace, [&](const fault& f, const std::string& where) {
    lay_out(start, sim_);
    const run_result r = import(f);
    const std::string wrong = violations(r, false);
    // What a failed flush was for may be lost on a power loss.
    EXPECT_FALSE(f.at("FAULT_CALL") == "fsync" && r.status == 0) << where << ": status 0";
    EXPECT_TRUE(wrong.empty()) << where << ": status " << r.status << "\n"
                               << r.console << r.errors << wrong;
  });
}

TEST_F(import_sweep, a_kill_before_any_call_leaves_files_the_next_run_completes) {
  for_each_kill(clean_.trace, [&](const fault& f, const std::string& where) {
    lay_out(start, sim_);
    const run_result killed = import(f);
    EXPECT_NE(0, killed.status) << where << ": the kill did not stop the run";
    const std::string wrong = violations(killed, true);
    EXPECT_TRUE(wrong.empty()) << "killed before " << where << "\n" << wrong;
    const run_result next = import();
    EXPECT_EQ(0, next.status) << "the run after a kill before " << where << "\n"
                              << next.console << next.errors;
    EXPECT_TRUE(stray_files(sim_, names_).empty()) << "the run after a kill before " << where;
    EXPECT_TRUE(states_of(sim_, names_) == after_)
        << "the run after a kill before " << where << " does not give the new files";
  });
}

// A kill leaves temporary files; the next run of either program clears
// every one of them under the lock, whoever's targets they were: those of
// korvelix killed before each rename cleared by korvelix-import, those of
// korvelix-import killed before its first rename (every station staged)
// cleared by korvelix. A stale one of another name goes too, a link of such a
// name goes itself, and a folder of such a name stays.
TEST_F(import_sweep, a_kill_then_a_run_of_the_other_program_leaves_no_temporary) {
  const run_result korvelix_counted = run(sim_, dir_.path(), {});
  ASSERT_EQ(0, korvelix_counted.status) << korvelix_counted.console;
  std::vector<std::string> everything = names_;
  everything.insert(everything.end(), run_files.begin(), run_files.end());
  const fs::path victim = dir_.path() / "victim";
  const std::string kill = "kill -KILL $PPID";
  struct order {
    std::string what;
    std::function<run_result(const fault&)> killed, next;
    long rename;  // the call killed before
  };
  const auto korvelix = [&](const fault& f) { return run(sim_, dir_.path(), f); };
  const auto importer = [&](const fault& f) { return import(f); };
  std::vector<order> orders;
  for (long k = 1; k <= count_of(korvelix_counted.trace, "rename"); ++k)
    orders.push_back({"korvelix killed before rename " + std::to_string(k) + ", then an import",
                      korvelix, importer, k});
  orders.push_back(
      {"an import killed before its first rename, then korvelix", importer, korvelix, 1});
  for (const order& o : orders) {
    SCOPED_TRACE(o.what);
    lay_out(start, sim_);
    write_file(victim.string(), "another file of the user\n");
    const run_result killed = o.killed(
        {{"FAULT_CALL", "rename"}, {"FAULT_NTH", std::to_string(o.rename)}, {"FAULT_HOOK", kill}});
    EXPECT_NE(0, killed.status) << "the kill did not stop the run";
    EXPECT_FALSE(stray_files(sim_, everything).empty()) << "the kill left no temporary";
    write_file((sim_ / "scenedb/scenery/other.bgl.korvelix-new").string(), "half a file");
    write_file((sim_ / "notes.txt.korvelix-new").string(), "half a file");
    fs::create_symlink(victim, sim_ / "scenedb/scenery/linked.log.korvelix-new");
    fs::create_directory(sim_ / "scenedb/scenery/folder.korvelix-new");
    const run_result next = o.next({});
    EXPECT_EQ(0, next.status) << next.console << next.errors;
    EXPECT_EQ(std::vector<std::string>{}, stray_files(sim_, everything));
    EXPECT_EQ("another file of the user\n", read_file(victim.string()));
    EXPECT_TRUE(fs::is_directory(sim_ / "scenedb/scenery/folder.korvelix-new"));
  }
}

// The lock on scenery.cfg cannot be taken (its open fails there, as a lock
// may fail on a network disk) while the list can be read: the run never
// writes without the lock, it says why and ends before any file.
TEST_F(import_sweep, a_lock_that_cannot_be_taken_ends_the_run_before_any_file) {
  const long nth = nth_call_on(clean_.trace, "open", "scenery.cfg");
  ASSERT_TRUE(
      ends_with(path_of_call(clean_.trace, "open", nth + 1), import_probe + ".korvelix-new"))
      << "the lock's open comes first, then the folder's probe";
  lay_out(start, sim_);
  const run_result r = import({{"FAULT_CALL", "open"},
                               {"FAULT_NTH", std::to_string(nth)},
                               {"FAULT_ERRNO", std::to_string(ENOLCK)}});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("", r.console);
  EXPECT_EQ("korvelix-import: Cannot lock file SCENERY.CFG: nothing written\n", r.errors);
  EXPECT_TRUE(states_of(sim_, names_) == before_);
  EXPECT_TRUE(stray_files(sim_, names_).empty());
}

// Three batches of stations, the flush of the second failing: the first
// batch stays written and registered, the second is put back as it was, and
// no station of the third is tried.
TEST_F(import_sweep, a_failed_flush_of_the_second_batch_stops_the_third) {
  const std::size_t stations = 520, batch = 256;
  const auto base = [](std::size_t k) {
    const std::string number = std::to_string(k);
    return "n" + std::string(4 - number.size(), '0') + number + "-ndb";
  };
  std::string csv = "type,ident,name,latitude,longitude,frequency,range_nm\n";
  for (std::size_t k = 1; k <= stations; ++k)
    csv += "NDB,N" + base(k).substr(1, 4) + ",Beacon,50,10,400,25\n";
  const fs::path input = dir_.path() / "ndbs.csv";
  write_file(input.string(), csv);
  const std::string command = quoted(KORVELIX_IMPORT_DYNAMIC) + " --all " + quoted(input.string());
  lay_out(start, sim_);
  const run_result clean = run_command(sim_, dir_.path(), {}, command);
  ASSERT_EQ(0, clean.status) << clean.errors;
  // The second batch's flush begins with the log of its first station.
  const long nth = nth_call_on(clean.trace, "fsync", base(batch + 1) + ".log.korvelix-new");
  ASSERT_GT(nth, 0);

  lay_out(start, sim_);
  const run_result r = run_command(
      sim_, dir_.path(),
      {{"FAULT_CALL", "fsync"}, {"FAULT_NTH", std::to_string(nth)}, {"FAULT_ERRNO", "5"}}, command);
  EXPECT_EQ(1, r.status);
  std::string written = "Written whole:\n", errors;
  for (std::size_t k = 1; k <= stations; ++k) {
    const std::string source = input.string() + ":" + std::to_string(k + 1) + ": " + base(k);
    if (k <= batch)
      written += "  " + base(k) + ".bgl, " + base(k) + ".log\n";
    else if (k <= 2 * batch)
      errors += source + " not written: the files cannot be flushed to the disk\n";
    else
      errors += source + " not written: not tried after the failure above\n";
  }
  EXPECT_EQ(written +
                "256 written (0 replaced), 0 refused, 264 not written, 0 damaged, 0 passed over; "
                "area \"Navigational Updates\" registered.\n",
            r.console);
  EXPECT_EQ(errors, r.errors);
  std::vector<std::string> names = {"scenery.cfg", "scenery.org", "scenedb/scenery/lon-vor.bgl",
                                    "scenedb/scenery/lon-vor.log", import_record_file};
  for (std::size_t k = 1; k <= batch; ++k)
    for (const char* ending : {".bgl", ".log"})
      names.push_back("scenedb/scenery/" + base(k) + ending);
  EXPECT_EQ(std::vector<std::string>{}, stray_files(sim_, names));
  EXPECT_EQ(266u, read_file((sim_ / "scenedb/scenery" / (base(batch) + ".bgl")).string()).size());
  // The record lists the first batch, as it was put in place with it.
  const std::string record = read_file((sim_ / import_record_file).string());
  EXPECT_EQ(batch + 1, occurrences(record, "\r\n"));
  EXPECT_NE(std::string::npos, record.find("\r\n" + base(batch) + ",NDB,"));
}

}  // namespace
