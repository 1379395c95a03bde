// What the durability tests share: a simulator folder laid out from a
// scenario, a run of the dynamically linked korvelix under the fault shim,
// and the check that every file the run may touch is either as it was or
// whole and new.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace durability {

namespace fs = std::filesystem;

// The answers of the VOR de-activation at 52 18 00 N, 1 05 30 W, 113.60 MHz,
// base name navtest: the input file of the whole-program base navtest.
extern const std::string navtest_input;

// The files a run writes, as paths in the simulator folder.
extern const std::vector<std::string> run_files;

// The messages a run may end with when it stops early.
extern const std::vector<std::string> refusals;

// Bytes of each file of run_files, or none where the file is absent.
using file_states = std::map<std::string, std::optional<std::string>>;

file_states states_of(const fs::path& sim, const std::vector<std::string>& names = run_files);

// The start of a run: the simulator folder's files (paths relative to it).
struct scenario {
  std::string name;
  std::map<std::string, std::string> files;
};

// gtest names a scenario by its name.
inline void PrintTo(const scenario& s, std::ostream* os) { *os << s.name; }

// Lays out the scenario in a fresh folder sim (removed first).
void lay_out(const scenario& s, const fs::path& sim);

struct run_result {
  int status = -1;  // -1: the run did not exit by itself
  std::string console;
  std::string errors;  // standard error
  std::string trace;   // the shim's lines, "KIND N PATH"
};

// The shim's settings for one run: FAULT_CALL, FAULT_NTH, ... (see
// fault_shim.c); empty for a run that only counts.
using fault = std::map<std::string, std::string>;

// Runs korvelix_dynamic in sim with input on standard input, under the shim
// with the settings of f (and FAULT_TRACE into work). Through wrapper (a
// command prefix such as "strace -o FILE") when it is not empty.
run_result run(const fs::path& sim, const fs::path& work, const fault& f,
               const std::string& input = navtest_input, const std::string& wrapper = "");

// Runs command (a program with its arguments and redirections, quoted) in
// sim as run does: under the shim with the settings of f.
run_result run_command(const fs::path& sim, const fs::path& work, const fault& f,
                       const std::string& command, const std::string& wrapper = "");

// A program of the step-order and power-loss tables: what a run of it
// writes, how it starts and runs, and what its console says once a file is
// on the disk.
struct program_case {
  std::string name;
  std::vector<std::string> files;  // every file a run may touch
  std::vector<std::string> bases;  // of the scenery files, each put in place before its log
  // Put in place after the scenery files and logs, before their folder is
  // flushed (the importer's record).
  std::vector<std::string> after_bases;
  // The folder before a run, with list as scenery.cfg.
  std::function<scenario(const std::string& list)> start;
  std::function<run_result(const fs::path& sim, const fs::path& work, const fault& f,
                           const std::string& wrapper)>
      run;
  // A console text and the files it reports new; the first is the
  // registration's.
  std::vector<std::pair<std::string, std::vector<std::string>>> reports;
};

// korvelix and, where it is built, korvelix-import.
std::vector<program_case> programs();

#ifdef KORVELIX_IMPORT_DYNAMIC
// korvelix-import's run: three stations of the OurAirports extract, one of
// them (lon-vor) over an earlier pair of files.
extern const std::vector<std::string> import_stations;
// The record of what the importer wrote, one of import_files().
extern const std::string import_record_file;
std::vector<std::string> import_files();
// What is wrong with the record after a run that may have failed: absent or
// as it was, or the header and some lines of the whole run's record in its
// order; a station it lists has its scenery file new; a station reported
// is listed.
std::string record_violations(const file_states& before, const file_states& after,
                              const file_states& now, const std::vector<std::string>& reported);
scenario import_start(const std::string& list);
run_result run_import(const fs::path& sim, const fs::path& work, const fault& f,
                      const std::string& wrapper = "");
#endif

// Calls each failure of a sweep in turn: every call of each kind that the
// traced run made, failed with ENOSPC, with EIO and, for the writes, half
// written, and half written and then the disk full; where names the call
// and the failure.
void for_each_fault(const std::string& trace,
                    const std::function<void(const fault& f, const std::string& where)>& run);

// Calls each kill of a sweep in turn: a SIGKILL just before every call that
// the traced run made.
void for_each_kill(const std::string& trace,
                   const std::function<void(const fault& f, const std::string& where)>& run);

// One line of the shim's trace: the call's kind, its number within the
// kind, and the file it was on.
struct call {
  std::string kind;
  long n;
  std::string path;
};

std::vector<call> calls_of(const std::string& trace);

// How many calls of kind the traced run made.
long count_of(const std::string& trace, const std::string& kind);

// The number (counted within its kind) of the n-th call of kind, counting
// from 1, whose path ends with suffix; 0 when there is none.
long nth_call_on(const std::string& trace, const std::string& kind, const std::string& suffix,
                 long n = 1);

// The path the n-th call of kind was on.
std::string path_of_call(const std::string& trace, const std::string& kind, long n);

// Every regular file or link in sim that is not one of names.
std::vector<std::string> stray_files(const fs::path& sim,
                                     const std::vector<std::string>& names = run_files);

// Whether each of names is new, after the check that it is either as it
// was or whole and new, and that nothing else is in sim but, when
// temporaries_may_stay, each name's one temporary file and that of each of
// probes (a file staged only to see that its folder takes files); what is
// wrong goes to v.
std::map<std::string, bool> old_or_new(const file_states& before, const file_states& after,
                                       const file_states& now, const fs::path& sim,
                                       const std::vector<std::string>& names,
                                       bool temporaries_may_stay, std::ostream& v,
                                       const std::vector<std::string>& probes = {});

// What is wrong with a run that may have failed anywhere: each file is its
// old or its new bytes, nothing else is left in the folder, status 0 only
// with every file new, another status only 1 with a refusal at the end of
// the console, and the files replaced in their order (the scenery file, the
// log, then the backup and the list). Empty when all holds.
std::string violations(const file_states& before, const file_states& after, const file_states& now,
                       const run_result& r, const fs::path& sim);

// The same for a run that was killed: only the file checks, and each file's
// one temporary file may stay behind until the next run.
std::string violations_after_kill(const file_states& before, const file_states& after,
                                  const file_states& now, const fs::path& sim);

}  // namespace durability
