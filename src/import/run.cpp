// The run of korvelix-import: the inputs read, the stations selected,
// named and mapped, then listed or written.
#include <filesystem>
#include <functional>

#include "config/config.h"
#include "file_io.h"
#include "import/duplicates.h"
#include "import/folder_checks.h"
#include "import/folder_names.h"
#include "import/import.h"
#include "import/input_source.h"
#include "import/magnetic_model.h"
#include "import/map_report.h"
#include "import/mapping.h"
#include "import/names.h"
#include "import/options.h"
#include "import/planned.h"
#include "import/progress.h"
#include "import/record.h"
#include "import/record_of_run.h"
#include "import/reports.h"
#include "import/selection.h"
#include "import/side_effects.h"
#include "import/writer.h"

namespace fs = std::filesystem;

namespace {

// More stations than this need a selection or --all.
constexpr std::size_t unselected_limit = 500;

// A run that writes no file and whose output was lost: status 2.
int output_lost(std::ostream& err) {
  err << "korvelix-import: standard output cannot be written\n";
  return 2;
}

// The inputs of a run as the first reading leaves them: a few facts of
// every station, enough to group its duplicates and count its names, but
// not its row.
struct inputs {
  std::vector<file_source> sources;
  std::vector<input_rows> rows;
  std::vector<std::size_t> first_of;  // each file's first station among them
  std::vector<station_facts> facts;   // every station of the inputs, in order
  std::vector<name_parts> names_of;   // its name's parts, until they are counted
  std::vector<std::pair<std::size_t, std::size_t>> where;  // its file and line
  std::vector<bool> chosen, usable;                        // selected; selected and mapped
  duplicate_groups groups;
  std::vector<std::size_t> written_for;    // by a group's first station: the one written
  std::vector<naming> namings;             // the stations to be written, one a group
  std::vector<std::size_t> named_as;       // each station's among them, or no_station
  std::vector<std::size_t> named_station;  // the station of each of them
  std::vector<record_source> recorded_as;  // each file's, for the record
  import_record record;
  counts c;
  bool model_said = false;
  bool reread_failed = false;  // a file that could be read once but not again
};

std::string source_of(const options& o, const inputs& in, std::size_t k) {
  return o.files[in.where[k].first] + ":" + std::to_string(in.where[k].second);
}

// What the first reading keeps of a station, and the one word a run says
// when the magnetic model is taken outside its validity.
void note_station(const options& o, const station& s, const mapped_station& m, inputs& in,
                  std::ostream& err) {
  in.facts.push_back(facts_of(m));
  const bool chosen = selected(o, s);
  // Only a station that may be written is named.
  in.namings.push_back(chosen && m.refused.empty()
                           ? naming{in.facts.back().who, name_parts_of(m), s.file_name}
                           : naming{});
  in.where.emplace_back(s.file, s.line);
  in.chosen.push_back(chosen);
  in.usable.push_back(chosen && m.refused.empty());
  if (!chosen) return;
  ++in.c.selected;
  if (!in.model_said && m.magvar_source.compare(0, 5, "model") == 0 &&
      !within_model_validity(o.values.year)) {
    err << "korvelix-import: " << o.values.date
        << " lies outside the 2025-2030 validity of the magnetic model: its MagVar is "
           "extrapolated\n";
    in.model_said = true;
  }
}

// The stations grouped into duplicates; the station written for each
// group: its first selected one that maps, which alone is named.
void group_stations(inputs& in) {
  in.groups = group_duplicates(in.facts);
  in.groups.duplicates = {};  // compared again with the station written
  const std::size_t n = in.facts.size();
  in.written_for.assign(n, no_station);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t first = in.groups.first[k];
    if (in.usable[k] && in.written_for[first] == no_station) in.written_for[first] = k;
  }
  std::vector<naming> written;
  in.named_as.assign(n, no_station);
  for (std::size_t k = 0; k < n; ++k)
    if (in.written_for[in.groups.first[k]] == k) {
      in.named_as[k] = written.size();
      in.named_station.push_back(k);
      written.push_back(std::move(in.namings[k]));
    }
  in.namings = std::move(written);
}

// Every file is read before anything is written. The stations to be
// written are kept for their names, which take only the position and
// frequency answers, so the first reading gives them; every station is kept
// by who it is, so that a recorded station the inputs no longer hold is
// found. False, with the message given, when a file cannot be read.
bool read_inputs(const options& o, inputs& in, const person_text& person, std::ostream& err) {
  const std::size_t n = o.files.size();
  in.sources.resize(n);
  in.rows.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    in.rows[i].path = o.files[i];
    in.first_of.push_back(in.facts.size());
    std::string message;
    if (!in.sources[i].open(o.files[i])) {
      err << "korvelix-import: " << person.name(o.files[i])
          << ": cannot be read: " << person.input(in.sources[i].failure()) << "\n";
      return false;
    }
    if (!read_rows(in.sources[i], i, in.rows[i], message, [&](station&& s) {
          if (s.kind == row_kind::passed_over) {
            if (o.types.empty() && selected_place(o, s)) ++in.c.passed_over;
            return;
          }
          mapped_station m;
          map_station(s, o.values, m);
          note_station(o, s, m, in, err);
        })) {
      err << "korvelix-import: " << person.name(o.files[i]) << ": " << person.input(message)
          << "\n";
      return false;
    }
    in.c.damaged += in.rows[i].damaged.size() + in.rows[i].damaged_unlisted;
    in.recorded_as.push_back(source_of(in.rows[i]));
  }
  in.first_of.push_back(in.facts.size());
  group_stations(in);
  return true;
}

// Every row of every file again, in order, mapped again (so that no more
// than a batch of stations is held), with its place among the stations;
// its damaged rows were listed on the first reading. A file that can no
// longer be read is named (in the progress line's place), and the run ends
// with status 1; rows beyond those of the first reading are passed over.
void each_station(const options& o, inputs& in, progress_line& shown, const person_text& person,
                  std::ostream& err,
                  const std::function<void(station&&, mapped_station&, std::size_t)>& take) {
  for (std::size_t i = 0; i < in.sources.size(); ++i) {
    input_rows again;
    std::string why;
    std::size_t k = in.first_of[i];
    if (!read_rows(in.sources[i], i, again, why, [&](station&& s) {
          if (s.kind == row_kind::passed_over || k >= in.first_of[i + 1]) return;
          mapped_station m;
          map_station(s, o.values, m);
          take(std::move(s), m, k++);
        })) {
      shown.report(err,
                   "korvelix-import: " + person.name(o.files[i]) + ": " + person.input(why) + "\n");
      in.reread_failed = true;
    }
  }
}

// The checks before anything is written or listed: the selection of a
// large writing run, the damaged rows listed, then the folder checked and
// locked as korvelix does it, and the record read (under the lock, so that
// no other run changes it before it is written back). 0 to go on, or the
// status the run ends with.
int before_writing(const options& o, inputs& in, bool writing, const person_text& person,
                   std::ostream& err) {
  if (writing && !any_selection(o) && !o.all && in.c.selected > unselected_limit) {
    err << "korvelix-import: " << in.c.selected << " stations without a selection: choose with "
        << "--ident, --country, --airport, --region, --box or --type, or give --all\n";
    return 2;
  }
  if (!o.json)
    for (const input_rows& rows : in.rows) {
      for (const damaged_row& d : rows.damaged)
        err << person.name(rows.path) << ":" << d.line
            << ": damaged row: " << person.input(d.reason) << "\n";
      if (rows.damaged_unlisted > 0)
        err << person.name(rows.path) << ": " << rows.damaged_unlisted
            << " more damaged rows, not listed\n";
    }
  if (writing && (in.c.selected > 0 || o.prune || o.remove)) {
    if (const char* failed = check_folder()) {
      err << "korvelix-import: " << failed << ": nothing written\n";
      return 1;
    }
  }
  std::string message;
  if (!read_record(record_path(), in.record, message)) {
    err << "korvelix-import: " << person.input(message) << ": nothing written\n";
    return 1;
  }
  return 0;
}

// The name assign_names chose for the selected station n, or the refusal
// of a name given twice or recorded for another station.
void take_name(const named& n, const inputs& in, const std::vector<std::string>& paths,
               mapped_station& m) {
  m.base = n.name;
  if (!m.refused.empty()) return;
  if (n.given_before != no_station) {
    const auto& [file, line] = in.where[in.named_station[n.given_before]];
    m.refused =
        "file name " + n.name + " also made for " + paths[file] + ":" + std::to_string(line);
  } else if (n.recorded_for != no_station) {
    const record_line& r = in.record.lines()[n.recorded_for];
    m.refused = "file name " + n.name + " is recorded for " + r.type + " " + r.ident + " of " +
                r.source_file + ":" + r.line + " (--remove it first)";
  }
}

// A selected station, named: refused with the reason the dialogue gives,
// or with its entry, the paths of its files and its record line.
planned plan(station&& s, mapped_station&& m, const scenery_names& folder, const inputs& in,
             const std::string& date, counts& c) {
  planned p;
  p.row = std::move(s);
  p.m = std::move(m);
  p.m.row = nullptr;  // the row moved into p; nothing after the naming reads it
  if (p.m.refused.empty()) p.m.refused = dialogue_refusal(p.m.answers);
  if (!p.m.refused.empty()) {
    p.state = outcome::refused;
    ++c.refused;
    return p;
  }
  p.m.entry = entry_from_answers(p.m.answers);
  bool existed = false;
  folder.paths(p.m.base, p.bgl_path, p.log_path, existed);
  p.state = existed ? outcome::replaced : outcome::fresh;
  p.recorded = line_of(p, in.recorded_as[p.row.file], date);
  return p;
}

// The recorded stations that the selection chooses from an input of their
// format but that no input holds any more: gone.
std::vector<planned> gone_stations(const options& o, const inputs& in) {
  std::vector<planned> gone;
  identity_index held;
  for (const station_facts& f : in.facts) held.add(f.who);
  for (const record_line& r : in.record.lines())
    if (format_given(r, in.recorded_as) && selected(o, station_of(r)) &&
        held.find(identity_of(r)) == no_station)
      gone.push_back(recorded_station(r, outcome::gone));
  return gone;
}

// The gone stations of a writing run: listed, or with --prune removed once
// every batch is written (not after a failure stopped the writing).
std::string settle_gone(const options& o, std::vector<planned>& gone, import_record& record,
                        bool stopped, counts& c, const person_text& person, std::ostream& err) {
  if (o.prune && !stopped) {
    removal pruned(record, record_path(), err, c);
    for (const planned& p : gone) pruned.add(p);
    return pruned.finish(" (gone)");
  }
  std::string text;
  for (const planned& p : gone) {
    ++c.gone;
    const std::string base = person.name(p.m.base);
    text += "gone from the inputs: " + base + ".bgl and " + base + ".log (" +
            person.input(p.recorded.type + " " + p.recorded.ident) + " of " +
            person.name(p.recorded.source_file + ":" + p.recorded.line) +
            "; --prune removes them)\n";
  }
  return text;
}

// Another row of a station written from an earlier one (w).
planned duplicate_plan(station&& s, mapped_station&& m, const options& o, const inputs& in,
                       std::size_t k, std::size_t w) {
  planned p;
  p.row = std::move(s);
  p.m = std::move(m);
  p.m.row = nullptr;
  p.state = outcome::duplicate;
  p.duplicate_of = source_of(o, in, w);
  p.differs = differences(in.facts[w], in.facts[k]);
  return p;
}

// What the written files switch off besides: every station of the inputs
// in their boxes that the run does not write (nor one of its duplicates).
std::vector<switched_off> side_effects_of(const options& o, const inputs& in,
                                          const std::vector<navaid_entry>& entries,
                                          const std::vector<std::string>& bases,
                                          const std::vector<bool>& group_written, counts& c) {
  std::vector<station_identity> others;
  std::vector<std::size_t> index;
  for (std::size_t k = 0; k < in.facts.size(); ++k)
    if (!group_written[in.groups.first[k]]) {
      others.push_back(in.facts[k].who);
      index.push_back(k);
    }
  std::vector<switched_off> found;
  std::vector<bool> counted(others.size());
  for (const side_effect& e : side_effects(entries, others)) {
    const station_identity& who = others[e.station];
    found.push_back({bases[e.file], source_of(o, in, index[e.station]), who.kind, who.ident, e.km});
    if (!counted[e.station]) ++c.switched_off;
    counted[e.station] = true;
  }
  return found;
}

// The duplicates, the stations switched off besides, and those gone or
// removed, in the summary where there are any.
std::string also_counted(const counts& c) {
  std::string text;
  if (c.duplicates > 0)
    text +=
        ", " + std::to_string(c.duplicates) + (c.duplicates == 1 ? " duplicate" : " duplicates");
  if (c.switched_off > 0) text += ", " + std::to_string(c.switched_off) + " switched off";
  if (c.gone > 0) text += ", " + std::to_string(c.gone) + " gone";
  if (c.removed > 0) text += ", " + std::to_string(c.removed) + " removed";
  if (c.not_removed > 0) text += ", " + std::to_string(c.not_removed) + " not removed";
  return text;
}

// The end of a writing run, after the last batch and the gone stations
// (their lines before): what it switches off besides, the registration and
// the summary; the exit status.
int finish_writing(writer& files, counts& c, bool reread_failed, progress_line& progress,
                   const std::string& warnings, const std::string& before, const import_output& io,
                   std::ostream& err) {
  progress.clear();
  err << warnings;
  std::string area = "not registered (nothing written)";
  const char* failure = nullptr;  // of the registration
  if (c.written > 0) {
    bool added = false;
    failure = mod_scenery(added);
    area = failure != nullptr ? std::string("not registered: ") + failure
           : added            ? "registered"
                              : "already registered";
  }
  std::string text = before;
  if (c.failed > 0 && !files.written().empty()) {
    text += "Written whole:\n";
    for (const std::string& written : files.written()) {
      const std::string base = io.shown.name(written);
      text += "  " + base + ".bgl, " + base + ".log\n";
    }
  }
  text += std::to_string(c.written) + " written (" + std::to_string(c.replaced) + " replaced), " +
          std::to_string(c.refused) + " refused, " + std::to_string(c.failed) + " not written, " +
          std::to_string(c.damaged) + " damaged, " + std::to_string(c.passed_over) +
          " passed over" + also_counted(c) + "; area \"Navigational Updates\" " + area + ".\n";
  io.text(text);
  // The files and the registration are done whatever became of the output;
  // what it lost is said where it can still be read.
  if (io.failed()) {
    err << "korvelix-import: standard output cannot be written; the run ended:\n" << text;
    return 2;
  }
  return c.refused + c.failed + c.damaged + c.not_removed > 0 || failure != nullptr || reread_failed
             ? 1
             : 0;
}

// What a run shows or writes of one selected station.
struct showing {
  const options& o;
  const import_output& io;
  std::ostream& err;
  progress_line& shown;
  writer& files;
  import_map& map;      // --map, --geojson
  std::string magvars;  // --list: below the table
  bool first = true;
  // The stations to be written: their entries and names, and by group.
  std::vector<navaid_entry> entries;
  std::vector<std::string> bases;
  std::vector<bool> group_written;
};

void show(planned&& p, showing& out, counts& c) {
  const options& o = out.o;
  const person_text& person = out.io.shown;
  const std::string source = o.files[p.row.file] + ":" + std::to_string(p.row.line);
  const std::string where = person.name(source);
  const std::string what = std::string(kind_name(p.row.kind)) + " " + person.input(p.row.ident);
  if (p.state == outcome::refused && !o.json)
    out.shown.report(out.err,
                     where + ": " + what + " refused: " + person.input(p.m.refused) + "\n");
  if (p.state == outcome::duplicate) {
    ++c.duplicates;
    if (writes_files(o))
      out.shown.report(out.err, where + ": " + what + " duplicate of " +
                                    person.name(p.duplicate_of) + ": " + person.input(p.differs) +
                                    "\n");
  }
  if (p.state == outcome::fresh || p.state == outcome::replaced) {
    out.entries.push_back(p.m.entry);
    out.bases.push_back(p.m.base);
    out.group_written[p.group] = true;
  }
  if (o.list) {
    out.io.text(table_row(p, source, person));
    out.magvars += magvar_source(p, person);
  } else if (o.json) {
    out.io.json(json_station(p, source, out.first));
    out.first = false;
  } else if (maps(o)) {
    out.map.add(p);
  } else if (o.answers) {
    if (p.state == outcome::refused || p.state == outcome::duplicate) return;
    out.io.answers(answer_lines(p, out.first));
    out.first = false;
  } else if (p.state != outcome::refused && p.state != outcome::duplicate) {
    out.files.add(std::move(p));
  }
}

// The stations of the inputs, listed as o asks or written; the exit status.
int list_or_write(const options& o, inputs& in, const import_output& io, std::ostream& err) {
  const bool writing = writes_files(o);
  counts& c = in.c;
  const person_text& person = io.shown;
  if (o.list) io.text(table_head(person));
  if (o.json) io.json("{\n  \"stations\": [");
  progress_line shown(io.text, c, io.progress && writing);
  writer files(shown, person, err, o.files, c, in.record, record_path());
  import_map map(o);
  showing out{o, io, err, shown, files, map, {}, true, {}, {}, {}};
  out.group_written.assign(in.facts.size(), false);
  const std::vector<named> names = assign_names(in.namings, in.record);
  std::vector<planned> gone = gone_stations(o, in);
  const scenery_names folder;
  each_station(o, in, shown, person, err, [&](station&& s, mapped_station& m, std::size_t k) {
    // Only a writing run goes on without its output.
    if (!in.chosen[k] || (!writing && io.failed())) return;
    const std::size_t group = in.groups.first[k];
    const std::size_t w = in.written_for[group];
    // Only the station written for a group is named.
    if (in.named_as[k] != no_station) take_name(names[in.named_as[k]], in, o.files, m);
    m.answers.push_back(m.base);
    planned p = w != no_station && w != k
                    ? duplicate_plan(std::move(s), std::move(m), o, in, k, w)
                    : plan(std::move(s), std::move(m), folder, in, o.values.date, c);
    p.index = k, p.group = group;
    show(std::move(p), out, c);
  });
  const std::vector<switched_off> effects =
      side_effects_of(o, in, out.entries, out.bases, out.group_written, c);
  std::string warnings;
  if (!o.json)
    for (const switched_off& e : effects) warnings += side_effect_line(e, person);
  if (writing) {
    files.flush();
    // A file that changed under the run may hold other stations now: only
    // a whole reading tells what is gone.
    const std::string text =
        settle_gone(o, gone, in.record, files.stopped() || in.reread_failed, c, person, err);
    return finish_writing(files, c, in.reread_failed, shown, warnings, text, io, err);
  }
  err << warnings;
  for (planned& p : gone) {
    if (o.prune) p.state = outcome::removed;
    ++(o.prune ? c.removed : c.gone);
    if (o.list) io.text(table_row(p, "", person));
    if (o.json) io.json(json_station(p, "", out.first));
    if (maps(o)) map.add(p);
    out.first = out.first && !o.json;
  }
  if (o.list) io.text(out.magvars);
  if (o.json) io.json(json_end(out.first, in.rows, c, effects));
  int status = c.refused + c.damaged > 0 || in.reread_failed ? 1 : 0;
  if (maps(o)) {
    map.mark(effects);
    status = map.write(status, io, err);
  }
  if (io.failed()) return output_lost(err);
  return status;
}

// What a --remove run shows instead of removing: the table or the JSON.
struct shown {
  const options& o;
  const import_output& io;
  std::string magvars;  // --list: below the table
  bool first = true;

  void start() {
    if (o.list) io.text(table_head(io.shown));
    if (o.json) io.json("{\n  \"stations\": [");
  }
  void add(const planned& p, const std::string& source) {
    if (o.list) {
      io.text(table_row(p, source, io.shown));
      magvars += magvar_source(p, io.shown);
    } else if (o.json) {
      io.json(json_station(p, source, first));
      first = false;
    } else if (o.answers && p.state != outcome::refused) {
      io.answers(answer_lines(p, first));
      first = false;
    }
  }
  void end(const std::vector<input_rows>& rows, const counts& c) {
    if (o.list) io.text(magvars);
    if (o.json) io.json(json_end(first, rows, c, {}));
  }
};

// A --remove run: the recorded stations its selection chooses, listed or
// removed.
int remove_run(const options& o, inputs& in, const import_output& io, std::ostream& err) {
  counts& c = in.c;
  const bool writing = writes_files(o);
  shown out{o, io, {}, true};
  out.start();
  removal removed(in.record, record_path(), err, c);
  import_map map(o);
  for (const record_line& r : in.record.lines()) {
    if (!selected(o, station_of(r))) continue;
    const planned p = recorded_station(r, outcome::removed);
    if (writing) {
      removed.add(p);
    } else if (maps(o)) {
      map.add(p);
      ++c.removed;
    } else {
      out.add(p, "");
      ++c.removed;
    }
  }
  if (maps(o)) {
    const int status = map.write(0, io, err);
    return io.failed() ? output_lost(err) : status;
  }
  if (!writing) {
    out.end(in.rows, c);
    return io.failed() ? output_lost(err) : 0;
  }
  std::string text = removed.finish("");  // counts what it removed
  text += std::to_string(c.removed) + " removed, " + std::to_string(c.not_removed) +
          " not removed; area \"Navigational Updates\" stays registered.\n";
  io.text(text);
  if (io.failed()) {
    err << "korvelix-import: standard output cannot be written; the run ended:\n" << text;
    return 2;
  }
  return c.not_removed > 0 ? 1 : 0;
}

}  // namespace

int run_import(const std::vector<std::string>& args, const import_output& out, std::ostream& err) {
  options o;
  std::string message;
  bool help = false, version = false;
  if (!parse_options(args, o, message, help, version)) {
    err << "korvelix-import: " << out.shown.input(message) << "\n" << usage;
    return 2;
  }
  if (help || version) {
    out.text(help ? std::string(usage) : std::string("korvelix-import ") + KORVELIX_VERSION + "\n");
    return out.failed() ? output_lost(err) : 0;
  }
  inputs in;
  if (!read_inputs(o, in, out.shown, err)) return 2;
  // --remove chooses among the recorded stations, not the inputs'.
  if (const std::string unmatched = o.remove ? "" : unmatched_selection(o, in.rows);
      !unmatched.empty()) {
    err << "korvelix-import: " << unmatched << "\n";
    return 2;
  }
  const bool writing = writes_files(o);
  if (const int status = before_writing(o, in, writing, out.shown, err); status != 0) return status;
  if (o.remove) return remove_run(o, in, out, err);
  return list_or_write(o, in, out, err);
}
