// The order of the durable steps of a registering run of korvelix and of
// korvelix-import, read from strace:
// each temporary file's data reaches the disk (fsync) before the rename
// puts it in place, a scenery file is put in place before its log, the
// importer's record after the logs, their folder is flushed after the
// renames and before the registration, and scenery.cfg is flushed after the
// append and before the console says it was updated.
// Skipped openly where strace is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "durability/durability.h"
#include "support/program.h"
#include "support/support.h"

namespace {

using namespace durability;

// One system call of the trace: its name, the file of its first descriptor
// (strace -y), the names a rename was given, its text and its result.
struct step {
  std::string call, path, from, to, text;
  long result = -1;
};

std::vector<step> steps_of(const std::string& trace) {
  static const std::regex line_re(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+))");
  static const std::regex fd_re(R"(^-?\d+<([^>]*)>)");
  static const std::regex rename_re(R"re("([^"]*)",.*"([^"]*)")re");
  std::vector<step> steps;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, line_re)) continue;
    step s;
    s.call = m[1];
    const std::string args = m[2];
    s.result = std::stol(m[3]);
    s.text = args;
    std::smatch a;
    if (std::regex_search(args, a, fd_re)) s.path = a[1];
    if (s.call.rfind("rename", 0) == 0 && std::regex_search(args, a, rename_re)) {
      s.from = a[1];
      s.to = a[2];
    }
    steps.push_back(s);
  }
  return steps;
}

bool is_write(const step& s) {
  return s.call == "write" || s.call == "writev" || s.call == "pwrite64";
}
bool is_sync(const step& s) { return s.call == "fsync" || s.call == "fdatasync"; }

class step_order : public testing::Test {
 protected:
  void SetUp() override {
    if (run_shell("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs strace";
  }
};

// The index of the step that put target's temporary file in place.
std::size_t rename_of(const std::vector<step>& steps, const std::string& target) {
  for (std::size_t k = 0; k < steps.size(); ++k)
    if (steps[k].result == 0 && ends_with(steps[k].from, target + ".korvelix-new") &&
        ends_with(steps[k].to, target) && !ends_with(steps[k].to, ".korvelix-new"))
      return k;
  return steps.size();
}

// The data of target's temporary file reaches the disk before the rename
// at index renamed; the folder after it.
void check_file(const std::vector<step>& steps, const std::string& target,
                const std::string& dir_path, std::size_t renamed) {
  SCOPED_TRACE(target);
  ASSERT_LT(renamed, steps.size()) << "no rename of " << target << ".korvelix-new onto it";
  const std::string temp = "/" + target + ".korvelix-new";
  std::size_t last_write = steps.size(), synced = steps.size();
  for (std::size_t k = 0; k < renamed; ++k) {
    if (!ends_with(steps[k].path, temp)) continue;
    if (is_write(steps[k])) last_write = k;
    if (is_sync(steps[k]) && steps[k].result == 0) synced = k;
  }
  ASSERT_LT(last_write, steps.size()) << "no write to the temporary file before the rename";
  EXPECT_LT(last_write, synced) << "the temporary file is not flushed after its last write";
  EXPECT_LT(synced, renamed) << "the temporary file is not flushed before the rename";
  bool folder_synced = false;
  for (std::size_t k = renamed + 1; k < steps.size(); ++k)
    folder_synced = folder_synced || (is_sync(steps[k]) && steps[k].path == dir_path);
  EXPECT_TRUE(folder_synced) << "the folder " << dir_path << " is not flushed after the rename";
}

// The scenery files and logs in place, each flushed before its rename and
// the scenery file before its log, their folder flushed before the
// registration starts.
void check_scenery_files(const std::vector<step>& steps, const program_case& p,
                         const std::string& root) {
  const std::string folder = root + "/scenedb/scenery";
  std::size_t last_log = 0;
  for (const std::string& base : p.bases) {
    const std::size_t bgl = rename_of(steps, "scenedb/scenery/" + base + ".bgl");
    const std::size_t log = rename_of(steps, "scenedb/scenery/" + base + ".log");
    check_file(steps, base + ".bgl", folder, bgl);
    check_file(steps, base + ".log", folder, log);
    EXPECT_LT(bgl, log) << "the log of " << base << " is put in place before its scenery file";
    last_log = std::max(last_log, log);
  }
  std::size_t folder_after_log = steps.size();
  for (std::size_t k = last_log + 1; k < steps.size() && folder_after_log == steps.size(); ++k)
    if (is_sync(steps[k]) && steps[k].path == folder) folder_after_log = k;
  for (const std::string& file : p.after_bases) {
    const std::size_t placed = rename_of(steps, file);
    check_file(steps, fs::path(file).filename().string(), folder, placed);
    EXPECT_LT(last_log, placed) << file << " is put in place before the last log";
    EXPECT_LT(placed, folder_after_log) << file << " is put in place after the folder's flush";
  }
  std::size_t first_org = steps.size();
  for (std::size_t k = 0; k < steps.size() && first_org == steps.size(); ++k)
    if (is_write(steps[k]) && ends_with(steps[k].path, "/scenery.org.korvelix-new")) first_org = k;
  EXPECT_LT(folder_after_log, first_org) << "the backup is written before the folder is flushed";
}

// The backup in place, then the append: one write of the whole block,
// flushed, then the console's report of it.
void check_registration(const std::vector<step>& steps, const program_case& p,
                        const std::string& root) {
  const std::size_t org = rename_of(steps, "scenery.org");
  check_file(steps, "scenery.org", root, org);
  std::vector<std::size_t> appends;
  for (std::size_t k = 0; k < steps.size(); ++k)
    if (is_write(steps[k]) && steps[k].path == root + "/scenery.cfg") appends.push_back(k);
  ASSERT_EQ(1u, appends.size()) << "the block goes out in one write";
  EXPECT_EQ(83, steps[appends[0]].result);
  EXPECT_LT(org, appends[0]) << "the append comes before the backup is in place";
  // strace shows the console's quotes escaped.
  std::string report = p.reports[0].first;
  for (std::size_t at = 0; (at = report.find('"', at)) != std::string::npos; at += 2)
    report.insert(at, "\\");
  std::size_t cfg_synced = steps.size(), reported = steps.size();
  for (std::size_t k = appends[0] + 1; k < steps.size(); ++k) {
    if (is_sync(steps[k]) && steps[k].path == root + "/scenery.cfg" && cfg_synced == steps.size())
      cfg_synced = k;
    if (is_write(steps[k]) && steps[k].text.rfind("1<", 0) == 0 &&
        steps[k].text.find(report) != std::string::npos && reported == steps.size())
      reported = k;
  }
  EXPECT_LT(cfg_synced, steps.size()) << "scenery.cfg is not flushed after the append";
  EXPECT_LT(reported, steps.size()) << "no \"" << report << "\" on the console after the append";
  EXPECT_LT(cfg_synced, reported) << "the console reports the update before it is on the disk";
}

TEST_F(step_order, data_then_rename_then_folder_and_the_list_before_its_report) {
  for (const program_case& p : programs()) {
    SCOPED_TRACE(p.name);
    throwaway_dir dir("order");
    const fs::path sim = dir.path() / "sim";
    lay_out(p.start(area_list(300)), sim);
    const fs::path trace_file = dir.path() / "strace";
    const run_result r =
        p.run(sim, dir.path(), {},
              "strace -f -qq -y -s 4096 -o " + quoted(trace_file.string()) +
                  " -e trace=open,openat,write,writev,pwrite64,fsync,fdatasync,rename,renameat,"
                  "renameat2,close,ftruncate");
    ASSERT_EQ(0, r.status) << r.console << r.errors;
    const std::vector<step> steps = steps_of(read_file(trace_file.string()));
    ASSERT_FALSE(steps.empty());
    const std::string root = fs::canonical(sim).string();
    check_scenery_files(steps, p, root);
    check_registration(steps, p, root);
  }
}

}  // namespace
