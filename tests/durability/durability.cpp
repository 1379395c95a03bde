/*
 * Runs korvelix in a prepared simulator folder, with a preloaded shim that traces its calls or
 * breaks one of them, and judges the files left behind. The trace lists the places to break:
 * for_each_fault and for_each_kill walk it and hand a callback the settings for one broken call at
 * a time. File states from before the run, after a complete run and now are then compared. The
 * violation functions return their findings as text, empty when there are none. If the import
 * program is configured, the same helpers drive it and its record is checked too.
 */
#include "durability/durability.h"

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/program.h"
#include "support/support.h"

namespace durability {

const std::string navtest_input = read_file(KORVELIX_BASES "/navtest/input");

const std::vector<std::string> run_files = {
    "scenedb/scenery/navtest.bgl", "scenedb/scenery/navtest.log", "scenery.org", "scenery.cfg"};

// violations picks these by index, so a new text belongs at the end and the order must stay.
const std::vector<std::string> refusals = {
    "Cannot open output file - Program terminated ! \n",
    "File SCENERY.CFG not found - Program terminated ! \n",
    "Cannot write output file - Program terminated ! \n",
    "Cannot update file SCENERY.CFG - Program terminated ! \n",
    "Cannot write file SCENERY.ORG - Program terminated ! \n",
};

// A missing file is held as nullopt, which keeps it apart from an empty one. symlink_status does
// not follow links, so a symbolic link counts as absent even when it points to a regular file.
file_states states_of(const fs::path& sim, const std::vector<std::string>& names) {
  file_states s;
  for (const auto& name : names) {
    const fs::path p = sim / name;
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(p, ec)))
      s[name] = read_file(p.string());
    else
      s[name] = std::nullopt;
  }
  return s;
}

// Starts from nothing: what an earlier run left in sim is removed, so it cannot pass for a result
// of the next run. The scenery folder is made even if the scenario has no file in it.
void lay_out(const scenario& s, const fs::path& sim) {
  std::error_code ec;
  fs::remove_all(sim, ec);
  fs::create_directories(sim / "scenedb" / "scenery");
  for (const auto& [name, bytes] : s.files) {
    fs::create_directories((sim / name).parent_path());
    write_file((sim / name).string(), bytes);
  }
}

run_result run(const fs::path& sim, const fs::path& work, const fault& f, const std::string& input,
               const std::string& wrapper) {
  const fs::path in = work / "input";
  write_file(in.string(), input);
  return run_command(sim, work, f, quoted(KORVELIX_DYNAMIC) + " < " + quoted(in.string()), wrapper);
}

// Runs the command inside sim and gathers its status, output and trace. The console, error and
// trace files lie in work, which must be outside sim, or stray_files would report them.
run_result run_command(const fs::path& sim, const fs::path& work, const fault& f,
                       const std::string& command, const std::string& wrapper) {
  const fs::path out = work / "console", err = work / "errors", trace = work / "trace";
  std::error_code ec;
  // An old trace must go first; otherwise a run that writes none would be credited with the calls
  // of the run before.
  fs::remove(trace, ec);
  std::string env = "LD_PRELOAD=" + quoted(FAULT_SHIM) + " FAULT_TRACE=" + quoted(trace.string());
  for (const auto& [key, value] : f) env += " " + key + "=" + quoted(value);
  run_result r;
  // env stands after the wrapper, so the shim is preloaded into the command and not into the shell
  // or the wrapper itself.
  r.status = run_shell("cd " + quoted(sim.string()) + " && " + wrapper + " env " + env + " " +
                       command + " > " + quoted(out.string()) + " 2> " + quoted(err.string()));
  r.console = read_file(out.string());
  r.errors = read_file(err.string());
  if (fs::exists(trace)) r.trace = read_file(trace.string());
  return r;
}

#ifdef KORVELIX_IMPORT_DYNAMIC
const std::vector<std::string> import_stations = {"aq-ndb", "atf-ndb", "lon-vor"};

const std::string import_record_file = "scenedb/scenery/korvelix-import.csv";

std::vector<std::string> import_files() {
  std::vector<std::string> names = {"scenery.cfg", "scenery.org", import_record_file};
  for (const auto& s : import_stations)
    for (const char* ending : {".bgl", ".log"}) names.push_back("scenedb/scenery/" + s + ending);
  return names;
}

// Checks the import record against the files and the console. The rules are: its lines come from
// the complete record in the same order, a listed station has its new scenery file, and a station
// reported as written is listed.
std::string record_violations(const file_states& before, const file_states& after,
                              const file_states& now, const std::vector<std::string>& reported) {
  const auto& got = now.at(import_record_file);
  // With the record absent or unchanged, nothing may have been reported as written; only the first
  // such report is named.
  if (!got || got == before.at(import_record_file))
    return reported.empty() ? "" : "  " + reported[0] + " reported written, the record not new\n";
  const std::vector<std::string> full = split_lines(after.at(import_record_file).value_or(""));
  const std::vector<std::string> have = split_lines(*got);
  std::ostringstream v;
  // The header, then some of the lines of the whole record, in its order.
  std::size_t k = 0;
  // k moves only forward, so lines may be missing but not out of order. With H, A, B, C as the
  // whole record, H, C passes, while H, C, A reports A because the search has already gone past
  // it.
  for (const std::string& line : have) {
    while (k < full.size() && full[k] != line) ++k;
    if (k == full.size()) v << "  the record holds a line of no run: " << line << "\n";
  }
  if (have.empty() || full.empty() || have[0] != full[0]) v << "  the record has no header\n";
  for (const auto& s : import_stations) {
    bool listed = false;
    // rfind from position 0 tests the start of the line only, and the comma keeps one station from
    // matching another whose name merely begins the same. Counting from 1 skips the header.
    for (std::size_t i = 1; i < have.size(); ++i) listed = listed || have[i].rfind(s + ",", 0) == 0;
    const std::string bgl = "scenedb/scenery/" + s + ".bgl";
    const bool bgl_new = now.at(bgl) == after.at(bgl);
    if (listed && !bgl_new) v << "  " << s << " recorded, its scenery file not new\n";
    for (const auto& r : reported)
      if (r == s && !listed) v << "  " << s << " reported written, not recorded\n";
  }
  return v.str();
}

scenario import_start(const std::string& list) {
  return {"import",
          {{"scenery.cfg", list},
           {"scenedb/scenery/lon-vor.bgl", std::string(266, 'x')},
           {"scenedb/scenery/lon-vor.log", "the log of an older run\r\n"}}};
}

run_result run_import(const fs::path& sim, const fs::path& work, const fault& f,
                      const std::string& wrapper) {
  return run_command(sim, work, f,
                     quoted(KORVELIX_IMPORT_DYNAMIC) + " --date=2026-12-31 --ident=AQ,ATF,LON " +
                         quoted(KORVELIX_REALDATA "/ourairports_navaids_extract.csv"),
                     wrapper);
}
#endif

// One entry for each program under test, with its files, its starting folder and the way to run
// it. The last member pairs console lines with files, and its texts must match what the program
// prints.
std::vector<program_case> programs() {
  std::vector<program_case> all;
  all.push_back(
      {"korvelix",
       run_files,
       {"navtest"},
       {},
       [](const std::string& list) {
         // The old scenery file has 266 bytes, the length of a complete one (offsets 0 to 265), so
         // it differs from a new file by its content and not by its size.
         return scenario{"earlier_files",
                         {{"scenery.cfg", list},
                          {"scenedb/scenery/navtest.bgl", std::string(266, 'B')},
                          {"scenedb/scenery/navtest.log", "the log of an older run\r\n"}}};
       },
       [](const fs::path& sim, const fs::path& work, const fault& f, const std::string& wrapper) {
         return run(sim, work, f, navtest_input, wrapper);
       },
       {{"File <Scenery.cfg> updated -", {"scenery.cfg"}}}});
#ifdef KORVELIX_IMPORT_DYNAMIC
  all.push_back(
      {"korvelix-import",
       import_files(),
       import_stations,
       {import_record_file},
       import_start,
       run_import,
       {{"area \"Navigational Updates\" registered.", import_files()},
        {"replaced lon-vor.bgl and lon-vor.log",
         {"scenedb/scenery/lon-vor.bgl", "scenedb/scenery/lon-vor.log", import_record_file}}}});
#endif
  return all;
}

// Reads trace lines of the form kind, number, path. Only the first two spaces part the fields, so
// a path may contain spaces: "write 3 /tmp/a b" gives the path "/tmp/a b". A line with fewer than
// two spaces is skipped, but a second field that does not start with a number makes stol throw.
std::vector<call> calls_of(const std::string& trace) {
  std::vector<call> calls;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto a = line.find(' ');
    const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos) continue;
    calls.push_back(
        {line.substr(0, a), std::stol(line.substr(a + 1, b - a - 1)), line.substr(b + 1)});
  }
  return calls;
}

// Returns the number carried by the last call of this kind, not a count of lines. The loops below
// run from 1 to it, which relies on the trace numbering each kind separately and upwards.
long count_of(const std::string& trace, const std::string& kind) {
  long n = 0;
  for (const auto& c : calls_of(trace))
    if (c.kind == kind) n = c.n;
  return n;
}

// Finds the n-th call of a kind on a matching path and returns its number among the calls of that
// kind, the number FAULT_NTH takes. If writes 1 and 3 go to a.log and write 2 to b.cfg, the second
// write on a.log gives 3. The result is 0 when there are fewer than n.
long nth_call_on(const std::string& trace, const std::string& kind, const std::string& suffix,
                 long n) {
  for (const auto& c : calls_of(trace))
    if (c.kind == kind && ends_with(c.path, suffix) && --n == 0) return c.n;
  return 0;
}

std::string path_of_call(const std::string& trace, const std::string& kind, long n) {
  for (const auto& c : calls_of(trace))
    if (c.kind == kind && c.n == n) return c.path;
  return "";
}

namespace {

const char* const call_kinds[] = {"open", "read", "write", "fsync", "rename", "ftruncate", "close"};

std::string call_named(const std::string& trace, const std::string& kind, long n) {
  return kind + " call " + std::to_string(n) + " (on " + path_of_call(trace, kind, n) + ")";
}

}  // namespace

// Calls run once for each traced call and each mode that suits it. A write gets four runs, the two
// errors and the two short writes; a call of another kind gets the two errors.
void for_each_fault(const std::string& trace,
                    const std::function<void(const fault& f, const std::string& where)>& run) {
  struct mode {
    const char* name;
    fault settings;
    bool writes_only;
  };
  const std::vector<mode> modes = {
      {"ENOSPC", {{"FAULT_ERRNO", std::to_string(ENOSPC)}}, false},
      {"EIO", {{"FAULT_ERRNO", std::to_string(EIO)}}, false},
      {"half written", {{"FAULT_SHORT", "1"}}, true},
      {"half written, then the disk full",
       {{"FAULT_SHORT", "2"}, {"FAULT_ERRNO", std::to_string(ENOSPC)}},
       true},
  };
  for (const std::string kind : call_kinds) {
    for (long n = 1; n <= count_of(trace, kind); ++n) {
      for (const auto& m : modes) {
        if (m.writes_only && kind != "write") continue;
        // The settings are copied for each call, so the kind and number of one run do not reach
        // the next.
        fault f = m.settings;
        f["FAULT_CALL"] = kind;
        f["FAULT_NTH"] = std::to_string(n);
        run(f, call_named(trace, kind, n) + " " + m.name);
      }
    }
  }
}

void for_each_kill(const std::string& trace,
                   const std::function<void(const fault& f, const std::string& where)>& run) {
  for (const std::string kind : call_kinds)
    for (long n = 1; n <= count_of(trace, kind); ++n)
      run({{"FAULT_CALL", kind},
           {"FAULT_NTH", std::to_string(n)},
           {"FAULT_HOOK", "kill -KILL $PPID"}},
          call_named(trace, kind, n));
}

std::vector<std::string> stray_files(const fs::path& sim, const std::vector<std::string>& names) {
  std::vector<std::string> stray;
  for (auto it = fs::recursive_directory_iterator(sim); it != fs::recursive_directory_iterator();
       ++it) {
    // Plain folders are not reported, but a link to a folder is, since a run has no reason to
    // leave one.
    if (it->is_directory() && !it->is_symlink()) continue;
    // The generic form uses forward slashes, as the expected names do.
    const std::string name = it->path().lexically_relative(sim).generic_string();
    bool known = false;
    for (const auto& f : names) known = known || f == name;
    if (!known) stray.push_back(name);
  }
  return stray;
}

namespace {

std::string shown(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes" : "absent";
}

}  // namespace

// Reports files that are neither old nor new, and files that do not belong in the folder. The
// three states must have an entry for each name, because at throws otherwise. Absence is a state
// like any content, so a file that was missing before may still be missing.
std::map<std::string, bool> old_or_new(const file_states& before, const file_states& after,
                                       const file_states& now, const fs::path& sim,
                                       const std::vector<std::string>& names,
                                       bool temporaries_may_stay, std::ostream& v,
                                       const std::vector<std::string>& probes) {
  std::map<std::string, bool> is_new;
  for (const auto& name : names) {
    const auto& old = before.at(name);
    const auto& fresh = after.at(name);
    const auto& got = now.at(name);
    // This also holds for a file whose old and new contents are equal; ask replaced, not is_new,
    // whether a file changed.
    is_new[name] = got == fresh;
    if (got != old && got != fresh)
      v << "  " << name << " is neither as it was (" << shown(old) << ") nor new (" << shown(fresh)
        << "): " << shown(got) << "\n";
  }
  for (const auto& name : stray_files(sim, names)) {
    bool temporary = false;
    // A temporary is known by its full name, the target's plus .korvelix-new. It is excused only
    // where the caller allows leftovers.
    for (const auto& f : names) temporary = temporary || name == f + ".korvelix-new";
    for (const auto& f : probes) temporary = temporary || name == f + ".korvelix-new";
    if (!temporaries_may_stay || !temporary) v << "  left behind: " << name << "\n";
  }
  return is_new;
}

namespace {

struct file_check {
  std::ostringstream v;
  std::map<std::string, bool> is_new;
  std::function<bool(const std::string&)> replaced;
};

// Each file old or new, what else is in the folder, the order of the files.
void check_files(const file_states& before, const file_states& after, const file_states& now,
                 const fs::path& sim, bool temporaries_may_stay, file_check& c) {
  c.is_new = old_or_new(before, after, now, sim, run_files, temporaries_may_stay, c.v);
  // The function refers to c, before and after, so it may be used only while these live, and c
  // must not be moved or copied for use elsewhere.
  c.replaced = [&c, &before, &after](const std::string& name) {
    return c.is_new[name] && before.at(name) != after.at(name);
  };
  // These checks fix the order of replacement: first the scenery file, then the log, then
  // scenery.org and scenery.cfg. An interrupted run may thus leave an unregistered scenery file,
  // but not an entry for files that are not in place.
  if (c.replaced("scenedb/scenery/navtest.log") && !c.is_new["scenedb/scenery/navtest.bgl"])
    c.v << "  the new log stands beside the old scenery file\n";
  if ((c.replaced("scenery.org") || c.replaced("scenery.cfg")) &&
      !(c.is_new["scenedb/scenery/navtest.bgl"] && c.is_new["scenedb/scenery/navtest.log"]))
    c.v << "  scenery.cfg or scenery.org changed before the scenery file and the log were in "
           "place\n";
}

}  // namespace

// Judges a run that ended by itself. Status 0 requires all four files new and the final report;
// any other outcome must be status 1 with a known refusal at the end of the console text and
// scenery.cfg without its change. No temporary may stay behind.
std::string violations(const file_states& before, const file_states& after, const file_states& now,
                       const run_result& r, const fs::path& sim) {
  file_check c;
  check_files(before, after, now, sim, false, c);
  auto& v = c.v;
  auto& is_new = c.is_new;
  const bool all_new = is_new["scenedb/scenery/navtest.bgl"] &&
                       is_new["scenedb/scenery/navtest.log"] && is_new["scenery.org"] &&
                       is_new["scenery.cfg"];
  std::string refusal;
  for (const auto& m : refusals)
    if (ends_with(r.console, m)) refusal = m;
  if (r.status == 0) {
    if (!all_new) v << "  status 0 with a file that is not new\n";
    if (!ends_with(r.console, "Program successfully terminated.\n"))
      v << "  status 0 without the final report\n";
    // The message is required only if the content of scenery.cfg changed; a run that finds the
    // area already in place has nothing to announce.
    if (c.replaced("scenery.cfg") &&
        r.console.find("File <Scenery.cfg> updated -\n") == std::string::npos)
      v << "  the area appended without \"File <Scenery.cfg> updated -\"\n";
  } else {
    if (r.status != 1) v << "  status " << r.status << " (1 expected for a refusal)\n";
    if (refusal.empty()) v << "  status " << r.status << " without a refusal at the end\n";
    if (r.console.find("A LOG file was created.") != std::string::npos)
      v << "  \"A LOG file was created.\" on a run that failed\n";
    if (c.replaced("scenery.cfg")) v << "  scenery.cfg has the area after a failed run\n";
  }
  // These two refusals come before anything is written, so the states must be equal in full, not
  // merely old or new file by file.
  if (refusal == refusals[0] || refusal == refusals[1]) {
    if (!(now == before)) v << "  a file changed although the run refused at the start\n";
  }
  if (refusal == refusals[2] || refusal == refusals[4])
    if (c.replaced("scenery.cfg")) v << "  scenery.cfg changed on \"" << refusal << "\"\n";
  // scenery.org is replaced after the scenery file, so a failure of that file must leave it alone.
  if (refusal == refusals[2] && c.replaced("scenery.org"))
    v << "  scenery.org changed on a failed scenery file\n";
  return v.str();
}

std::string violations_after_kill(const file_states& before, const file_states& after,
                                  const file_states& now, const fs::path& sim) {
  file_check c;
  // A killed process cannot remove its temporaries, so they may stay. The status and console are
  // not judged, but the order of the files still is.
  check_files(before, after, now, sim, true, c);
  return c.v.str();
}

}  // namespace durability
