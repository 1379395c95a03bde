#include "import/import.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "case_path.h"
#include "config/config.h"
#include "config/folder_lock.h"
#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "durable_file.h"
#include "encodings/cp1252.h"
#include "encodings/derive.h"
#include "file_io.h"
#include "import/input_source.h"
#include "import/mapping.h"
#include "import/names.h"
#include "scenery/scenery_path.h"
#include "scenery/writers.h"

namespace fs = std::filesystem;

namespace {

// More stations than this need a selection or --all.
constexpr std::size_t unselected_limit = 500;
// Files staged before they are flushed together and put in place.
constexpr std::size_t batch_size = 256;

const char usage[] =
    "Usage: korvelix-import [options] FILE...\n"
    "Writes a scenery file and its log for every selected NavAid of the files\n"
    "(OurAirports navaids.csv, earth_nav.dat 810, station CSV) into the simulator\n"
    "folder that is the working directory, and registers the area\n"
    "\"Navigational Updates\" in scenery.cfg.\n"
    "\n"
    "Selection (all given must match; a list is separated by commas):\n"
    "  --ident=LIST     idents\n"
    "  --country=LIST   OurAirports countries (GB, DE, ...)\n"
    "  --airport=LIST   OurAirports associated airports, earth_nav.dat ILS airports\n"
    "  --box=S,W,N,E    a latitude/longitude box in decimal degrees\n"
    "  --type=LIST      vor, ndb, ils\n"
    "  --all            more than 500 stations without a selection\n"
    "Values for the run:\n"
    "  --range=NM       the range of every station\n"
    "  --magvar=DEG     the MagVar of every ILS of a data set (west positive)\n"
    "Output instead of writing:\n"
    "  --list           the table of what would be written\n"
    "  --json           the same as JSON\n"
    "  --answers        each station's answers to korvelix's prompts\n"
    "  --help, --version\n";

struct options {
  std::vector<std::string> files;
  std::vector<std::string> idents, countries, airports, types;
  bool box = false;
  double south = 0, west = 0, north = 0, east = 0;
  bool all = false, list = false, json = false, answers = false;
  run_values values;
};

std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ','))
    if (!item.empty()) items.push_back(item);
  return items;
}

// Selections are compared in capitals, as the data sets write countries,
// airports and types.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool parse_box(const std::string& text, options& o) {
  const std::vector<std::string> parts = split_list(text);
  if (parts.size() != 4) return false;
  double v[4];
  for (std::size_t i = 0; i < 4; ++i)
    if (!whole_real(parts[i], v[i])) return false;
  o.south = v[0], o.west = v[1], o.north = v[2], o.east = v[3];
  return o.south <= o.north && o.south >= -90 && o.north <= 90 && std::fabs(o.west) <= 180 &&
         std::fabs(o.east) <= 180;
}

// False with the message for a usage error.
bool parse_options(const std::vector<std::string>& args, options& o, std::string& message,
                   bool& help, bool& version) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      o.files.push_back(a);
      continue;
    }
    std::string name = a, value;
    bool has_value = false;
    if (const std::size_t eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq), value = a.substr(eq + 1), has_value = true;
    }
    const auto flag = [&](bool& f) {
      if (has_value) {
        message = name + " takes no value";
        return false;
      }
      f = true;
      return true;
    };
    const auto take = [&](std::string& v) {
      if (!has_value) {
        if (i + 1 >= args.size()) {
          message = name + " needs a value";
          return false;
        }
        value = args[++i];
      }
      v = value;
      return true;
    };
    std::string v;
    if (name == "--help") {
      if (!flag(help)) return false;
    } else if (name == "--version") {
      if (!flag(version)) return false;
    } else if (name == "--all") {
      if (!flag(o.all)) return false;
    } else if (name == "--list") {
      if (!flag(o.list)) return false;
    } else if (name == "--json") {
      if (!flag(o.json)) return false;
    } else if (name == "--answers") {
      if (!flag(o.answers)) return false;
    } else if (name == "--ident" || name == "--country" || name == "--airport" ||
               name == "--type") {
      if (!take(v)) return false;
      auto& list = name == "--ident"     ? o.idents
                   : name == "--country" ? o.countries
                   : name == "--airport" ? o.airports
                                         : o.types;
      for (const std::string& item : split_list(v)) list.push_back(upper(item));
      if (name == "--type")
        for (const std::string& t : o.types)
          if (t != "VOR" && t != "NDB" && t != "ILS") {
            message = "--type takes vor, ndb and ils, not " + t;
            return false;
          }
    } else if (name == "--box") {
      if (!take(v)) return false;
      if (!parse_box(v, o)) {
        message = "--box takes S,W,N,E in decimal degrees (south not above north)";
        return false;
      }
      o.box = true;
    } else if (name == "--range") {
      if (!take(o.values.range)) return false;
      const std::int16_t r = to_int16(o.values.range);
      if (!(r > 0 && r < 256) || o.values.range.find_first_of(" \t") != std::string::npos) {
        message = "--range takes 1 to 255 nm";
        return false;
      }
    } else if (name == "--magvar") {
      if (!take(o.values.magvar)) return false;
      double mv = 0;
      if (!whole_real(o.values.magvar, mv)) {
        message = "--magvar takes a number of degrees, west positive";
        return false;
      }
    } else {
      message = "unknown option " + name;
      return false;
    }
  }
  if (!help && !version && o.files.empty()) {
    message = "no input file";
    return false;
  }
  if (o.list + o.json + o.answers > 1) {
    message = "--list, --json and --answers exclude each other";
    return false;
  }
  return true;
}

bool any_selection(const options& o) {
  return !o.idents.empty() || !o.countries.empty() || !o.airports.empty() || !o.types.empty() ||
         o.box;
}

bool listed(const std::vector<std::string>& list, const std::string& value) {
  return list.empty() || std::find(list.begin(), list.end(), upper(value)) != list.end();
}

// Whether the row matches every selection but the type.
bool selected_place(const options& o, const station& s) {
  if (!listed(o.idents, s.ident) || !listed(o.countries, s.country) ||
      !listed(o.airports, s.airport))
    return false;
  if (!o.box) return true;
  double lat = 0, lon = 0;
  std::size_t e1 = 0, e2 = 0;
  if (!to_real(s.latitude, lat, e1) || !to_real(s.longitude, lon, e2)) return false;
  if (lat < o.south || lat > o.north) return false;
  // A box whose west side lies east of its east side crosses 180.
  return o.west <= o.east ? lon >= o.west && lon <= o.east : lon >= o.west || lon <= o.east;
}

const char* kind_name(row_kind k) {
  return k == row_kind::vor ? "VOR" : k == row_kind::ils ? "ILS" : "NDB";
}

// What happens to a station in this run.
enum class outcome { refused, fresh, replaced, failed };

// A selected station on its way: its row, its answers and entry, its files.
struct planned {
  station row;
  mapped_station m;
  outcome state = outcome::fresh;
  std::string bgl_path, log_path;
};

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

const char* state_name(outcome o) {
  switch (o) {
    case outcome::refused:
      return "refused";
    case outcome::fresh:
      return "new";
    case outcome::replaced:
      return "replaced";
    case outcome::failed:
      return "not written";
  }
  return "";
}

std::string frequency_text(const planned& p) {
  return format_real(p.m.entry.freq) + (p.m.entry.navtyp == ndb ? " kHz" : " MHz");
}

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string table_head() {
  return padded("TYPE", 5) + padded("IDENT", 6) + padded("NAME", 25) + padded("POSITION", 38) +
         padded("FREQUENCY", 12) + padded("FILE", 36) + "STATE\n";
}

// The ident and name shown for a station: the entry's, in Windows-1252; a
// refused station and a de-activation, which asks for neither, show the
// row's.
std::string shown_ident(const planned& p) {
  return p.state == outcome::refused || p.m.entry.eliminate ? utf8_to_cp1252(p.row.ident)
                                                            : std::string(p.m.entry.fsid, 5);
}

std::string shown_name(const planned& p) {
  return p.state == outcome::refused || p.m.entry.eliminate
             ? utf8_to_cp1252(p.row.name).substr(0, 24)
             : std::string(p.m.entry.fsname, 24);
}

std::string table_row(const planned& p, const std::string& source) {
  const station& s = p.row;
  if (p.state == outcome::refused)
    return padded(kind_name(s.kind), 5) + padded(shown_ident(p), 6) + padded(shown_name(p), 25) +
           "refused (" + source + ": " + p.m.refused + ")\n";
  const navaid_entry& e = p.m.entry;
  return padded(type_name(e), 5) + padded(shown_ident(p), 6) + padded(shown_name(p), 25) +
         padded(latitude_text(e) + " " + longitude_text(e), 38) + padded(frequency_text(p), 12) +
         padded(e.fname, 36) + state_name(p.state) + "\n";
}

// Where an ILS's MagVar came from, or nothing.
std::string magvar_source(const planned& p) {
  if (p.state == outcome::refused || p.m.magvar_from.empty()) return {};
  return p.m.base + ": MagVar " + format_real(p.m.entry.magvar) + " from " + p.m.magvar_from + "\n";
}

nlohmann::json json_station(const planned& p, const std::string& source) {
  const station& s = p.row;
  nlohmann::json j;
  j["source"] = source;
  j["type"] = kind_name(s.kind);
  j["state"] = state_name(p.state);
  if (p.state == outcome::refused) {
    j["ident"] = cp1252_to_utf8(shown_ident(p));
    j["name"] = cp1252_to_utf8(utf8_to_cp1252(s.name));
    j["reason"] = p.m.refused;
    return j;
  }
  const navaid_entry& e = p.m.entry;
  j["ident"] = cp1252_to_utf8(shown_ident(p));
  j["name"] = cp1252_to_utf8(shown_name(p));
  j["latitude"] = cp1252_to_utf8(latitude_text(e));
  j["longitude"] = cp1252_to_utf8(longitude_text(e));
  j["frequency"] = frequency_text(p);
  j["file"] = e.fname;
  if (!p.m.magvar_from.empty()) j["magvar_from"] = p.m.magvar_from;
  nlohmann::json answers = nlohmann::json::array();
  for (const std::string& a : p.m.answers) answers.push_back(cp1252_to_utf8(a));
  j["answers"] = answers;
  return j;
}

// Each line of text indented by n blanks.
std::string indented(const std::string& text, std::size_t n) {
  std::string out(n, ' ');
  for (const char c : text) {
    out += c;
    if (c == '\n') out += std::string(n, ' ');
  }
  return out;
}

// The names in the scenery folder when the run starts, in lower case: a
// station's files are looked up in another letter case (as korvelix does)
// only where a name of theirs is there, so that the folder is not searched
// once for every new file.
class scenery_names {
 public:
  scenery_names() {
    char found[path_size];
    form_path("", found);
    folder_ = found;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
      present_.insert(lower_ascii(it->path().filename().string()));
    listed_ = !ec;
  }

  // The paths korvelix would write the files of base to; existed: whether
  // one of them is there.
  void paths(const std::string& base, std::string& bgl, std::string& log, bool& existed) const {
    // Without a whole listing every name is looked up.
    if (listed_ && present_.count(lower_ascii(base + ".bgl")) == 0 &&
        present_.count(lower_ascii(base + ".log")) == 0) {
      bgl = folder_ + base + ".bgl";
      log = folder_ + base + ".log";
      existed = false;
      return;
    }
    char found[path_size];
    form_path((base + ".bgl").c_str(), found);
    bgl = found;
    log = log_path(bgl);
    existed = exists(bgl) || exists(log);
  }

 private:
  std::string folder_;
  std::set<std::string> present_;
  bool listed_ = false;
};

struct counts {
  std::size_t selected = 0, written = 0, replaced = 0, refused = 0, failed = 0, passed_over = 0;
  std::size_t damaged = 0, done = 0;
};

// The files of a batch of stations, written the careful way: each staged
// beside its target, all flushed together, then renamed into place (the
// scenery file before its log, as korvelix puts them) and the folder
// flushed. A station whose files cannot be staged stops the writing: what
// is written stays whole, nothing later is tried.
class writer {
 public:
  writer(void (*write_text)(const std::string&), std::ostream& err,
         const std::vector<std::string>& paths, counts& c, bool progress)
      : write_text_(write_text), err_(err), paths_(paths), c_(c), progress_(progress) {
    batch_.reserve(batch_size);
  }

  void add(planned&& p) {
    if (stopped_) {
      p.state = outcome::failed;
      p.m.refused = "not tried after the failure above";
      report_failed(p);
      return;
    }
    batch_.push_back(std::move(p));
    if (batch_.size() == batch_size) flush();
  }

  void flush() {
    std::vector<std::string> staged;
    std::vector<planned*> ready;
    for (planned& p : batch_) {
      if (stopped_) {
        p.state = outcome::failed;
        p.m.refused = "not tried after the failure above";
        continue;
      }
      if (!may_replace(p.bgl_path) || !may_replace(p.log_path)) {
        p.state = outcome::failed;
        p.m.refused = "an existing file of that name may not be replaced";
        continue;
      }
      fs_values f;
      derive_fs_values(p.m.entry, f);
      if (!stage_file(p.log_path, log_text(p.m.entry), false)) {
        p.state = outcome::failed;
        p.m.refused = "the log cannot be written";
        stopped_ = true;
        continue;
      }
      if (!stage_file(p.bgl_path, scenery_file_bytes(p.m.entry, f), false)) {
        clear_temp(p.log_path);
        p.state = outcome::failed;
        p.m.refused = "the scenery file cannot be written";
        stopped_ = true;
        continue;
      }
      ready.push_back(&p);
      staged.push_back(p.log_path);
      staged.push_back(p.bgl_path);
      ++c_.done;
      if (progress_ && c_.done % 8 == 0) show_progress("");
    }
    if (!ready.empty() && !flush_files(staged)) {
      // Nothing of this batch is put in place: every file stays as it was.
      for (planned* p : ready) {
        clear_temp(p->log_path);
        clear_temp(p->bgl_path);
        p->state = outcome::failed;
        p->m.refused = "the files cannot be flushed to the disk";
      }
      stopped_ = true;
      ready.clear();
    }
    for (planned* p : ready) {
      const bool bgl_placed = place_file(p->bgl_path);
      if (!bgl_placed || !place_file(p->log_path)) {
        clear_temp(p->log_path);
        clear_temp(p->bgl_path);
        p->state = outcome::failed;
        // Each file is its old or its whole new self; the report says which.
        p->m.refused = bgl_placed ? "the scenery file is new, but its log cannot be put in place"
                                  : "the files cannot be put in place";
      }
    }
    if (!ready.empty() && !flush_folder(ready.back()->bgl_path)) {
      // The renames might not survive a power loss: none is reported written.
      for (planned* p : ready) {
        if (p->state == outcome::failed) continue;
        p->state = outcome::failed;
        p->m.refused = "the files are in place, but the folder cannot be flushed to the disk";
      }
      stopped_ = true;
    }
    std::string text;
    for (planned& p : batch_) {
      if (p.state == outcome::failed) {
        report_failed(p);
        continue;
      }
      ++c_.written;
      written_.push_back(p.m.base);
      text += magvar_source(p);
      if (p.state == outcome::replaced) {
        ++c_.replaced;
        text += "replaced " + p.m.base + ".bgl and " + p.m.base + ".log\n";
      }
    }
    // On a terminal the lines take the place of the progress line.
    if (!text.empty()) write_text_((progress_ ? "\r" + std::string(40, ' ') + "\r" : "") + text);
    batch_.clear();
  }

  // The count so far, on the progress line.
  void show_progress(const char* end) {
    write_text_("\rWriting " + std::to_string(c_.done) + " of " + std::to_string(c_.selected) +
                end);
  }

  // The stations written whole, for the report of a run that failed.
  const std::vector<std::string>& written() const { return written_; }

 private:
  void report_failed(const planned& p) {
    ++c_.failed;
    err_ << paths_[p.row.file] << ":" << p.row.line << ": " << p.m.base
         << " not written: " << p.m.refused << "\n";
  }

  void (*write_text_)(const std::string&);
  std::ostream& err_;
  const std::vector<std::string>& paths_;
  counts& c_;
  bool progress_;
  bool stopped_ = false;
  std::vector<planned> batch_;
  std::vector<std::string> written_;
};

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

  // Every file is read before anything is written; its VORs give the MagVar
  // of its ILSs, wherever they stand in it. Then the rows are read again as
  // they are needed, so that no more than a batch of stations is held.
  const std::size_t n = o.files.size();
  std::vector<file_source> sources(n);
  std::vector<input_rows> inputs(n);
  std::vector<std::vector<vor_point>> vors(n);
  counts c;
  const auto selected = [&o](const station& s) {
    return selected_place(o, s) && listed(o.types, kind_name(s.kind));
  };
  // Every station of the inputs is counted for the names, so that a name
  // does not depend on the selection. A name takes only the position and
  // frequency answers, which come before any answer that needs the file's
  // VORs, so the first reading counts them.
  name_counts names;
  for (std::size_t i = 0; i < n; ++i) {
    inputs[i].path = o.files[i];
    if (!sources[i].open(o.files[i])) {
      err << "korvelix-import: " << o.files[i] << ": cannot be read: " << sources[i].failure()
          << "\n";
      return 2;
    }
    if (!read_rows(sources[i], i, inputs[i], message, [&](station&& s) {
          vor_point p;
          if (vor_point_of(s, p)) vors[i].push_back(std::move(p));
          if (s.kind == row_kind::passed_over) {
            if (o.types.empty() && selected_place(o, s)) ++c.passed_over;
            return;
          }
          mapped_station m;
          map_station(s, {}, o.values, m);
          count_name(m, names);
          if (selected(s)) ++c.selected;
        })) {
      err << "korvelix-import: " << o.files[i] << ": " << message << "\n";
      return 2;
    }
    c.damaged += inputs[i].damaged.size() + inputs[i].damaged_unlisted;
  }

  const bool writing = !o.answers && !o.json && !o.list;
  if (writing && !any_selection(o) && !o.all && c.selected > unselected_limit) {
    err << "korvelix-import: " << c.selected << " stations without a selection: choose with "
        << "--ident, --country, --airport, --box or --type, or give --all\n";
    return 2;
  }
  if (!o.json)
    for (const input_rows& in : inputs) {
      for (const damaged_row& d : in.damaged)
        err << in.path << ":" << d.line << ": damaged row: " << d.reason << "\n";
      if (in.damaged_unlisted > 0)
        err << in.path << ": " << in.damaged_unlisted << " more damaged rows, not listed\n";
    }
  if (writing && c.selected > 0) {
    // The folder must hold a scenery list, as korvelix checks first.
    std::error_code ec;
    if (!fs::is_regular_file(case_path("scenery.cfg"), ec)) {
      err << "korvelix-import: File SCENERY.CFG not found: nothing written\n";
      return 1;
    }
    if (lock_folder()) clear_stale_temporaries();
  }

  std::string magvars;  // --list: below the table
  bool first_json = true, first_answers = true;
  if (o.list) write_text(table_head());
  if (o.json) write_text("{\n  \"stations\": [");
  writer files(write_text, err, o.files, c, progress && writing);
  name_claims claims;
  const scenery_names folder;
  // Every row of every file again, in order, mapped now with the file's VORs;
  // its damaged rows were listed on the first reading. A file that can no
  // longer be read is named, and the run ends with status 1.
  bool reread_failed = false;
  const auto each_station = [&](const std::function<void(station&&, mapped_station&)>& take) {
    for (std::size_t i = 0; i < n; ++i) {
      input_rows again;
      std::string why;
      if (!read_rows(sources[i], i, again, why, [&](station&& s) {
            if (s.kind == row_kind::passed_over) return;
            mapped_station m;
            map_station(s, vors[i], o.values, m);
            take(std::move(s), m);
          })) {
        err << "korvelix-import: " << o.files[i] << ": " << why << "\n";
        reread_failed = true;
      }
    }
  };
  each_station([&](station&& s, mapped_station& m) {
    claim_name(m, station_name(m, names), claims, o.files);
    m.answers.push_back(m.base);
    if (!selected(s)) return;
    planned p;
    p.row = std::move(s);
    p.m = std::move(m);
    p.m.row = nullptr;  // the row moved into p; nothing after the naming reads it
    if (p.m.refused.empty()) p.m.refused = dialogue_refusal(p.m.answers);
    const std::string source = o.files[p.row.file] + ":" + std::to_string(p.row.line);
    if (!p.m.refused.empty()) {
      p.state = outcome::refused;
      ++c.refused;
      if (!o.json)
        err << source << ": " << kind_name(p.row.kind) << " " << utf8_to_cp1252(p.row.ident)
            << " refused: " << p.m.refused << "\n";
    } else {
      p.m.entry = entry_from_answers(p.m.answers);
      bool existed = false;
      folder.paths(p.m.base, p.bgl_path, p.log_path, existed);
      p.state = existed ? outcome::replaced : outcome::fresh;
    }
    if (o.list) {
      write_text(table_row(p, source));
      magvars += magvar_source(p);
    } else if (o.json) {
      write_text(std::string(first_json ? "\n" : ",\n") +
                 indented(json_station(p, source).dump(2), 4));
      first_json = false;
    } else if (o.answers) {
      if (p.state == outcome::refused) return;
      std::string text = first_answers ? "" : "\n";
      for (const std::string& a : p.m.answers) text += a + "\n";
      write_text(text);
      first_answers = false;
    } else if (p.state == outcome::refused) {
      if (progress) ++c.done;
    } else {
      files.add(std::move(p));
    }
  });

  const int listing_status = c.refused + c.damaged > 0 || reread_failed ? 1 : 0;
  if (o.list) {
    write_text(magvars);
    return listing_status;
  }
  if (o.answers) return listing_status;
  if (o.json) {
    nlohmann::json damaged = nlohmann::json::array();
    for (const input_rows& in : inputs)
      for (const damaged_row& d : in.damaged)
        damaged.push_back(
            {{"source", in.path + ":" + std::to_string(d.line)}, {"reason", d.reason}});
    write_text(std::string(first_json ? "]" : "\n  ]") +
               ",\n  \"damaged\": " + indented(damaged.dump(2), 2).substr(2) +
               ",\n  \"selected\": " + std::to_string(c.selected) +
               ",\n  \"refused\": " + std::to_string(c.refused) +
               ",\n  \"passed_over\": " + std::to_string(c.passed_over) + "\n}\n");
    return listing_status;
  }

  files.flush();
  if (progress && c.selected > 0) files.show_progress("\n");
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
