#include "import/import.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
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

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool parse_box(const std::string& text, options& o) {
  const std::vector<std::string> parts = split_list(text);
  if (parts.size() != 4) return false;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    std::size_t end = 0;
    if (!to_real(parts[static_cast<std::size_t>(i)], v[i], end) ||
        end != parts[static_cast<std::size_t>(i)].size())
      return false;
  }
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
      std::size_t end = 0;
      if (o.values.magvar.empty() || !to_real(o.values.magvar, mv, end) ||
          end != o.values.magvar.size()) {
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

bool read_file(const std::string& path, std::string& text) {
  std::error_code ec;
  if (fs::is_directory(path, ec) || fs::is_fifo(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// What happens to a station in this run.
enum class outcome { refused, fresh, replaced, failed };

struct planned {
  mapped_station m;
  outcome state = outcome::fresh;
  std::string bgl_path, log_path;
};

std::string source_of(const std::vector<input_file>& inputs, const station& s) {
  return inputs[s.file].path + ":" + std::to_string(s.line);
}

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
  return format_real(p.m.entry.freq) + (p.m.entry.navtyp == 3 ? " kHz" : " MHz");
}

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string table(const std::vector<planned>& plan, const std::vector<input_file>& inputs) {
  std::string out = padded("TYPE", 5) + padded("IDENT", 6) + padded("NAME", 25) +
                    padded("POSITION", 38) + padded("FREQUENCY", 12) + padded("FILE", 36) +
                    "STATE\n";
  for (const planned& p : plan) {
    const station& s = *p.m.row;
    if (p.state == outcome::refused) {
      out += padded(kind_name(s.kind), 5) + padded(utf8_to_cp1252(s.ident), 6) +
             padded(utf8_to_cp1252(s.name).substr(0, 24), 25) + "refused (" + source_of(inputs, s) +
             ": " + p.m.refused + ")\n";
      continue;
    }
    const navaid_entry& e = p.m.entry;
    // A de-activation has no ident of its own: the row's is shown.
    const std::string ident = e.eliminate ? utf8_to_cp1252(s.ident) : std::string(e.fsid, 5);
    out += padded(type_name(e), 5) + padded(ident, 6) + padded(std::string(e.fsname, 24), 25) +
           padded(latitude_text(e) + " " + longitude_text(e), 38) + padded(frequency_text(p), 12) +
           padded(e.fname, 36) + state_name(p.state) + "\n";
  }
  return out;
}

// Where each ILS's MagVar came from, one line each.
std::string magvar_sources(const std::vector<planned>& plan) {
  std::string text;
  for (const planned& p : plan)
    if (p.state != outcome::refused && !p.m.magvar_from.empty())
      text += p.m.base + ": MagVar " + format_real(p.m.entry.magvar) + " from " + p.m.magvar_from +
              "\n";
  return text;
}

struct counts {
  std::size_t written = 0, replaced = 0, refused = 0, failed = 0, passed_over = 0;
};

nlohmann::json json_report(const std::vector<planned>& plan, const std::vector<input_file>& inputs,
                           const counts& c) {
  nlohmann::json stations = nlohmann::json::array();
  for (const planned& p : plan) {
    const station& s = *p.m.row;
    nlohmann::json j;
    j["source"] = source_of(inputs, s);
    j["type"] = kind_name(s.kind);
    j["state"] = state_name(p.state);
    if (p.state == outcome::refused) {
      j["ident"] = cp1252_to_utf8(utf8_to_cp1252(s.ident));
      j["name"] = cp1252_to_utf8(utf8_to_cp1252(s.name));
      j["reason"] = p.m.refused;
    } else {
      const navaid_entry& e = p.m.entry;
      j["ident"] = cp1252_to_utf8(std::string(e.fsid, 5));
      j["name"] = cp1252_to_utf8(std::string(e.fsname, 24));
      j["latitude"] = cp1252_to_utf8(latitude_text(e));
      j["longitude"] = cp1252_to_utf8(longitude_text(e));
      j["frequency"] = frequency_text(p);
      j["file"] = e.fname;
      if (!p.m.magvar_from.empty()) j["magvar_from"] = p.m.magvar_from;
      nlohmann::json answers = nlohmann::json::array();
      for (const std::string& a : p.m.answers) answers.push_back(cp1252_to_utf8(a));
      j["answers"] = answers;
    }
    stations.push_back(j);
  }
  nlohmann::json damaged = nlohmann::json::array();
  for (const input_file& in : inputs)
    for (const damaged_row& d : in.damaged)
      damaged.push_back({{"source", in.path + ":" + std::to_string(d.line)}, {"reason", d.reason}});
  nlohmann::json report;
  report["stations"] = stations;
  report["damaged"] = damaged;
  report["selected"] = plan.size();
  report["refused"] = c.refused;
  report["passed_over"] = c.passed_over;
  return report;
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

  // Every file is read before anything is written.
  std::vector<input_file> inputs(o.files.size());
  for (std::size_t i = 0; i < o.files.size(); ++i) {
    std::string text;
    inputs[i].path = o.files[i];
    if (!read_file(o.files[i], text)) {
      err << "korvelix-import: " << o.files[i] << ": cannot be read\n";
      return 2;
    }
    if (!read_input(text, i, inputs[i], message)) {
      err << "korvelix-import: " << o.files[i] << ": " << message << "\n";
      return 2;
    }
  }

  // Every station of the inputs is mapped and named, so that a name does
  // not depend on the selection; then the selection is taken.
  std::vector<mapped_station> all;
  counts c;
  for (const input_file& in : inputs) {
    const std::vector<vor_point> vors = vor_points(in);
    for (const station& s : in.stations) {
      if (s.kind == row_kind::passed_over) {
        if (o.types.empty() && selected_place(o, s)) ++c.passed_over;
        continue;
      }
      mapped_station m;
      map_station(s, vors, o.values, m);
      all.push_back(std::move(m));
    }
  }
  name_stations(all, o.files);

  std::vector<planned> plan;
  for (mapped_station& m : all) {
    const station& s = *m.row;
    if (!selected_place(o, s) || !listed(o.types, kind_name(s.kind))) continue;
    planned p;
    p.m = std::move(m);
    if (p.m.refused.empty()) p.m.refused = dialogue_refusal(p.m.answers);
    if (!p.m.refused.empty()) {
      p.state = outcome::refused;
    } else {
      p.m.entry = entry_from_answers(p.m.answers);
      char pfad[pfad_size];
      form_path((p.m.base + ".bgl").c_str(), pfad);
      p.bgl_path = pfad;
      p.log_path = log_path(p.bgl_path);
      p.state = exists(p.bgl_path) || exists(p.log_path) ? outcome::replaced : outcome::fresh;
    }
    plan.push_back(std::move(p));
  }
  all.clear();

  std::size_t damaged = 0;
  for (const input_file& in : inputs) damaged += in.damaged.size();
  for (const planned& p : plan) c.refused += p.state == outcome::refused;

  const auto report_problems = [&]() {
    for (const input_file& in : inputs)
      for (const damaged_row& d : in.damaged)
        err << in.path << ":" << d.line << ": damaged row: " << d.reason << "\n";
    for (const planned& p : plan)
      if (p.state == outcome::refused)
        err << source_of(inputs, *p.m.row) << ": " << kind_name(p.m.row->kind) << " "
            << utf8_to_cp1252(p.m.row->ident) << " refused: " << p.m.refused << "\n";
  };
  const int listing_status = c.refused + damaged > 0 ? 1 : 0;

  if (o.answers) {
    std::string text;
    for (const planned& p : plan) {
      if (p.state == outcome::refused) continue;
      if (!text.empty()) text += "\n";
      for (const std::string& a : p.m.answers) text += a + "\n";
    }
    write_text(text);
    report_problems();
    return listing_status;
  }
  if (o.json) {
    write_text(json_report(plan, inputs, c).dump(2) + "\n");
    return listing_status;
  }
  if (o.list) {
    write_text(table(plan, inputs) + magvar_sources(plan));
    report_problems();
    return listing_status;
  }

  // Only a writing run needs the selection.
  if (!any_selection(o) && !o.all && plan.size() > unselected_limit) {
    err << "korvelix-import: " << plan.size() << " stations without a selection: choose with "
        << "--ident, --country, --airport, --box or --type, or give --all\n";
    return 2;
  }

  // Writing: the folder must hold a scenery list, as korvelix checks first.
  const bool anything = std::any_of(plan.begin(), plan.end(),
                                    [](const planned& p) { return p.state != outcome::refused; });
  std::string area = "not registered (nothing written)";
  if (anything) {
    std::error_code ec;
    if (!fs::is_regular_file(case_path("scenery.cfg"), ec)) {
      report_problems();
      err << "korvelix-import: File SCENERY.CFG not found: nothing written\n";
      return 1;
    }
    lock_folder();
  }

  std::vector<const planned*> written;
  bool stop = false;
  std::size_t done = 0, total = 0;
  for (const planned& p : plan) total += p.state != outcome::refused;
  for (std::size_t first = 0; first < plan.size() && !stop;) {
    // One batch: staged, flushed together, then put in place.
    std::vector<planned*> batch;
    std::vector<std::string> staged;
    for (; first < plan.size() && batch.size() < batch_size; ++first) {
      planned& p = plan[first];
      if (p.state == outcome::refused) continue;
      if (stop) {
        p.state = outcome::failed;
        continue;
      }
      if (!may_replace(p.bgl_path) || !may_replace(p.log_path)) {
        p.state = outcome::failed;
        p.m.refused = "an existing file of that name may not be replaced";
        continue;
      }
      fs_values f;
      derive_fs_values(p.m.entry, f);
      clear_temp(p.log_path);
      clear_temp(p.bgl_path);
      if (!stage_file(p.log_path, log_text(p.m.entry), false)) {
        p.state = outcome::failed;
        p.m.refused = "the log cannot be written";
        stop = true;
        continue;
      }
      if (!stage_file(p.bgl_path, scenery_file_bytes(p.m.entry, f), false)) {
        clear_temp(p.log_path);
        p.state = outcome::failed;
        p.m.refused = "the scenery file cannot be written";
        stop = true;
        continue;
      }
      batch.push_back(&p);
      staged.push_back(p.log_path);
      staged.push_back(p.bgl_path);
      if (progress && ++done % 8 == 0)
        write_text("\rWriting " + std::to_string(done) + " of " + std::to_string(total));
    }
    if (batch.empty()) continue;
    if (!flush_files(staged)) {
      // Nothing of this batch is put in place: every file stays as it was.
      for (planned* p : batch) {
        clear_temp(p->log_path);
        clear_temp(p->bgl_path);
        p->state = outcome::failed;
        p->m.refused = "the files cannot be flushed to the disk";
      }
      stop = true;
      continue;
    }
    for (planned* p : batch) {
      // The scenery file first, as korvelix puts them: a log never describes
      // a file that is not there.
      if (!place_file(p->bgl_path) || !place_file(p->log_path)) {
        clear_temp(p->log_path);
        clear_temp(p->bgl_path);
        p->state = outcome::failed;
        p->m.refused = "the files cannot be put in place";
        continue;
      }
      written.push_back(p);
    }
    if (!written.empty()) flush_folder(written.back()->bgl_path);
  }
  if (progress && total > 0)
    write_text("\rWriting " + std::to_string(done) + " of " + std::to_string(total) + "\n");

  for (const planned& p : plan) {
    c.written += p.state == outcome::fresh || p.state == outcome::replaced;
    c.replaced += p.state == outcome::replaced;
    c.failed += p.state == outcome::failed;
  }
  if (!written.empty()) {
    bool added = false;
    const char* failure = register_area(added);
    area = failure != nullptr ? std::string("not registered: ") + failure
           : added            ? "registered"
                              : "already registered";
  }

  report_problems();
  std::string text = magvar_sources(plan);
  for (const planned& p : plan)
    if (p.state == outcome::replaced)
      text += "replaced " + p.m.base + ".bgl and " + p.m.base + ".log\n";
  if (c.failed > 0) {
    for (const planned& p : plan)
      if (p.state == outcome::failed)
        err << source_of(inputs, *p.m.row) << ": " << p.m.base << " not written: " << p.m.refused
            << "\n";
    text += "Written whole:\n";
    for (const planned* p : written) text += "  " + p->m.base + ".bgl, " + p->m.base + ".log\n";
  }
  text += std::to_string(c.written) + " written (" + std::to_string(c.replaced) + " replaced), " +
          std::to_string(c.refused) + " refused, " + std::to_string(c.failed) + " not written, " +
          std::to_string(damaged) + " damaged, " + std::to_string(c.passed_over) +
          " passed over; area \"Navigational Updates\" " + area + ".\n";
  write_text(text);
  return c.refused + c.failed + damaged > 0 || area.compare(0, 15, "not registered:") == 0 ? 1 : 0;
}
