// The run of korvelix-import: the inputs read, the stations selected,
// named and mapped, then listed or written.
#include <filesystem>
#include <functional>

#include "config/config.h"
#include "encodings/cp1252.h"
#include "file_io.h"
#include "import/folder_checks.h"
#include "import/folder_names.h"
#include "import/import.h"
#include "import/input_source.h"
#include "import/mapping.h"
#include "import/names.h"
#include "import/options.h"
#include "import/planned.h"
#include "import/progress.h"
#include "import/reports.h"
#include "import/selection.h"
#include "import/writer.h"

namespace fs = std::filesystem;

namespace {

// More stations than this need a selection or --all.
constexpr std::size_t unselected_limit = 500;

// The inputs of a run as the first reading leaves them.
struct inputs {
  std::vector<file_source> sources;
  std::vector<input_rows> rows;
  std::vector<std::vector<vor_point>> vors;  // each file's, for its ILSs' MagVar
  name_counts names;
  counts c;
  bool reread_failed = false;  // a file that could be read once but not again
};

// Every file is read before anything is written; its VORs give the MagVar
// of its ILSs, wherever they stand in it. Every station of the inputs is
// counted for the names, so that a name does not depend on the selection. A
// name takes only the position and frequency answers, which come before any
// answer that needs the file's VORs, so the first reading counts them.
// False, with the message given, when a file cannot be read.
bool read_inputs(const options& o, inputs& in, std::ostream& err) {
  const std::size_t n = o.files.size();
  in.sources.resize(n);
  in.rows.resize(n);
  in.vors.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    in.rows[i].path = o.files[i];
    std::string message;
    if (!in.sources[i].open(o.files[i])) {
      err << "korvelix-import: " << o.files[i] << ": cannot be read: " << in.sources[i].failure()
          << "\n";
      return false;
    }
    if (!read_rows(in.sources[i], i, in.rows[i], message, [&](station&& s) {
          vor_point p;
          if (vor_point_of(s, p)) in.vors[i].push_back(std::move(p));
          if (s.kind == row_kind::passed_over) {
            if (o.types.empty() && selected_place(o, s)) ++in.c.passed_over;
            return;
          }
          mapped_station m;
          map_station(s, {}, o.values, m);
          count_name(m, in.names);
          if (selected(o, s)) ++in.c.selected;
        })) {
      err << "korvelix-import: " << o.files[i] << ": " << message << "\n";
      return false;
    }
    in.c.damaged += in.rows[i].damaged.size() + in.rows[i].damaged_unlisted;
  }
  return true;
}

// Every row of every file again, in order, mapped now with the file's VORs
// (so that no more than a batch of stations is held); its damaged rows were
// listed on the first reading. A file that can no longer be read is named
// (in the progress line's place), and the run ends with status 1.
void each_station(const options& o, inputs& in, progress_line& shown, std::ostream& err,
                  const std::function<void(station&&, mapped_station&)>& take) {
  for (std::size_t i = 0; i < in.sources.size(); ++i) {
    input_rows again;
    std::string why;
    if (!read_rows(in.sources[i], i, again, why, [&](station&& s) {
          if (s.kind == row_kind::passed_over) return;
          mapped_station m;
          map_station(s, in.vors[i], o.values, m);
          take(std::move(s), m);
        })) {
      shown.report(err, "korvelix-import: " + o.files[i] + ": " + why + "\n");
      in.reread_failed = true;
    }
  }
}

// The checks before anything is written or listed: the selection of a
// large writing run, the damaged rows listed, then the folder checked and
// locked as korvelix does it. 0 to go on, or the status the run ends with.
int before_writing(const options& o, const inputs& in, bool writing, std::ostream& err) {
  if (writing && !any_selection(o) && !o.all && in.c.selected > unselected_limit) {
    err << "korvelix-import: " << in.c.selected << " stations without a selection: choose with "
        << "--ident, --country, --airport, --box or --type, or give --all\n";
    return 2;
  }
  if (!o.json)
    for (const input_rows& rows : in.rows) {
      for (const damaged_row& d : rows.damaged)
        err << rows.path << ":" << d.line << ": damaged row: " << d.reason << "\n";
      if (rows.damaged_unlisted > 0)
        err << rows.path << ": " << rows.damaged_unlisted << " more damaged rows, not listed\n";
    }
  if (writing && in.c.selected > 0) {
    if (const char* failed = check_folder()) {
      err << "korvelix-import: " << failed << ": nothing written\n";
      return 1;
    }
  }
  return 0;
}

// A selected station, named: refused with the reason the dialogue gives,
// or with its entry and the paths of its files.
planned plan(station&& s, mapped_station&& m, const scenery_names& folder, counts& c) {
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
  return p;
}

// The end of a writing run: the last batch, the registration and the
// summary; the exit status.
int finish_writing(writer& files, counts& c, bool reread_failed, progress_line& progress,
                   void (*write_text)(const std::string&)) {
  files.flush();
  progress.clear();
  std::string area = "not registered (nothing written)";
  const char* failure = nullptr;  // of the registration
  if (c.written > 0) {
    bool added = false;
    failure = mod_scenery(added);
    area = failure != nullptr ? std::string("not registered: ") + failure
           : added            ? "registered"
                              : "already registered";
  }
  std::string text;
  if (c.failed > 0) {
    text += "Written whole:\n";
    for (const std::string& base : files.written())
      text += "  " + base + ".bgl, " + base + ".log\n";
  }
  text += std::to_string(c.written) + " written (" + std::to_string(c.replaced) + " replaced), " +
          std::to_string(c.refused) + " refused, " + std::to_string(c.failed) + " not written, " +
          std::to_string(c.damaged) + " damaged, " + std::to_string(c.passed_over) +
          " passed over; area \"Navigational Updates\" " + area + ".\n";
  write_text(text);
  return c.refused + c.failed + c.damaged > 0 || failure != nullptr || reread_failed ? 1 : 0;
}

// The stations of the inputs, listed as o asks or written; the exit status.
int list_or_write(const options& o, inputs& in, void (*write_text)(const std::string&),
                  std::ostream& err, bool progress) {
  const bool writing = writes_files(o);
  counts& c = in.c;
  std::string magvars;  // --list: below the table
  bool first = true;
  if (o.list) write_text(table_head());
  if (o.json) write_text("{\n  \"stations\": [");
  progress_line shown(write_text, c, progress && writing);
  writer files(shown, err, o.files, c);
  name_claims claims;
  const scenery_names folder;
  each_station(o, in, shown, err, [&](station&& s, mapped_station& m) {
    claim_name(m, station_name(m, in.names), claims, o.files);
    m.answers.push_back(m.base);
    if (!selected(o, s)) return;
    planned p = plan(std::move(s), std::move(m), folder, c);
    const std::string source = o.files[p.row.file] + ":" + std::to_string(p.row.line);
    if (p.state == outcome::refused && !o.json)
      shown.report(err, source + ": " + kind_name(p.row.kind) + " " + utf8_to_cp1252(p.row.ident) +
                            " refused: " + p.m.refused + "\n");
    if (o.list) {
      write_text(table_row(p, source));
      magvars += magvar_source(p);
    } else if (o.json) {
      write_text(json_station(p, source, first));
      first = false;
    } else if (o.answers) {
      if (p.state == outcome::refused) return;
      write_text(answer_lines(p, first));
      first = false;
    } else if (p.state != outcome::refused) {
      files.add(std::move(p));
    }
  });
  if (writing) return finish_writing(files, c, in.reread_failed, shown, write_text);
  if (o.list) write_text(magvars);
  if (o.json) write_text(json_end(first, in.rows, c));
  return c.refused + c.damaged > 0 || in.reread_failed ? 1 : 0;
}

}  // namespace

int run_import(const std::vector<std::string>& args, void (*write_text)(const std::string&),
               std::ostream& err, bool progress) {
  options o;
  std::string message;
  bool help = false, version = false;
  if (!parse_options(args, o, message, help, version)) {
    err << "korvelix-import: " << message << "\n" << usage;
    return 2;
  }
  if (help) {
    write_text(usage);
    return 0;
  }
  if (version) {
    write_text(std::string("korvelix-import ") + KORVELIX_VERSION + "\n");
    return 0;
  }
  inputs in;
  if (!read_inputs(o, in, err)) return 2;
  const bool writing = writes_files(o);
  if (const int status = before_writing(o, in, writing, err); status != 0) return status;
  return list_or_write(o, in, write_text, err, progress);
}
