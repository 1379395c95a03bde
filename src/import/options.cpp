/*
 * Turns the arguments after the program name into one options value, or stops at the first usage
 * error with a message. parse_options fills in today's date, walks the arguments once, keeps file
 * names and hands the rest to parse_option, which tells flags from options with a value.
 * parse_value then checks each value and stores it, with selection lists going through parse_list
 * in capitals. Rules that involve several options are tested only after the walk, so the order of
 * the arguments does not matter to them. The message has a meaning only when the result is false.
 */
#include "import/options.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "dialogue/numbers.h"
#include "import/magnetic_model.h"

// The extern declaration in options.h gives this array external linkage; a const array at
// namespace scope would otherwise be private to its source file. An option added here also needs
// its place in flag_of, or in takes_value and parse_value.
const char usage[] =
    "Usage: korvelix-import [options] FILE...\n"
    "       korvelix-import --remove [options]\n"
    "Writes a scenery file and its log for every selected NavAid of the files\n"
    "(OurAirports navaids.csv; X-Plane earth_nav.dat or user_nav.dat 810, 1100,\n"
    "1150 or 1200; FlightGear nav.dat; a station CSV; any of them gzip-packed)\n"
    "into the simulator folder that is the working directory, and registers the\n"
    "area \"Navigational Updates\" in scenery.cfg.\n"
    "\n"
    "Selection (all given must match; a list is separated by commas):\n"
    "  --ident=LIST     idents\n"
    "  --country=LIST   OurAirports countries (GB, DE, ...)\n"
    "  --airport=LIST   OurAirports associated airports, earth_nav.dat ILS airports\n"
    "  --region=LIST    earth_nav.dat 1100 and later: ICAO regions (EG, K1, ...)\n"
    "  --box=S,W,N,E    a latitude/longitude box in decimal degrees\n"
    "  --type=LIST      vor, ndb, ils\n"
    "  --all            more than 500 stations without a selection\n"
    "Values for the run:\n"
    "  --range=NM       the range of every station\n"
    "  --magvar=DEG     the MagVar of every ILS of a data set (west positive)\n"
    "  --date=Y-M-D     the day of the run: of the magnetic model's MagVar and of\n"
    "                   the record (default today)\n"
    "The record, scenedb/scenery/korvelix-import.csv, lists each station written,\n"
    "a line each: file, type, ident, name, frequency, latitude, longitude, country,\n"
    "region, airport, runway, source_format, source_file, line, source_header, date.\n"
    "A recorded station keeps its file name in every later run.\n"
    "  --prune          also remove the files and lines of recorded stations that\n"
    "                   the selection chooses from an input of their format but\n"
    "                   that the inputs no longer hold (else listed as gone)\n"
    "  --remove         remove the files and lines of the recorded stations that\n"
    "                   the selection chooses (--all: every one); takes no FILE\n"
    "Files that are not in the record are never removed.\n"
    "Output instead of writing or removing:\n"
    "  --list           the table of what would be written or removed\n"
    "  --json           the same as JSON\n"
    "  --answers        each station's answers to korvelix's prompts\n"
    "  --map=FILE.svg   the same drawn on a map, one SVG file a browser opens\n"
    "  --geojson        the same as GeoJSON (RFC 7946)\n"
    "  --help, --version\n";

// Works on its own copy and changes only a to z, so digits, signs and bytes beyond ASCII stay as
// they are whatever the locale.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

namespace {

// The items of a list separated by commas, empty ones too ("GB," has two).
std::vector<std::string> split_list(const std::string& text) {
  // Starting with one empty item keeps back() valid from the first character on, and makes n
  // commas give n + 1 items.
  std::vector<std::string> items(1);
  for (const char c : text) {
    if (c == ',')
      items.emplace_back();
    else
      items.back() += c;
  }
  return items;
}

// A list value that selects nothing by mistake: empty, which would select
// everything and pass by the limit of an unselected run, or with an empty
// item. False with the message.
bool whole_list(const std::string& name, const std::string& v, std::string& message) {
  // split_list gives one empty item for an empty text, so the loop below would refuse it too, but
  // with a message that quotes nothing.
  if (v.empty()) {
    message = name + " needs a value";
    return false;
  }
  for (const std::string& item : split_list(v))
    if (item.empty()) {
      message = name + " has an empty item in " + v;
      return false;
    }
  return true;
}

// A box whose south side is north of its north side holds nothing.
bool box_upright(const std::vector<std::string>& parts, const options& o, std::string& message) {
  if (o.south <= o.north) return true;
  message = "--box: south " + parts[0] + " is above north " + parts[2];
  return false;
}

// The general message is set first and serves each plain return of false; box_upright replaces it
// with a more precise one. It stays filled on success too.
bool parse_box(const std::string& text, options& o, std::string& message) {
  message = "--box takes S,W,N,E in decimal degrees (south not above north)";
  const std::vector<std::string> parts = split_list(text);
  if (parts.size() != 4) return false;
  double v[4];
  for (std::size_t i = 0; i < 4; ++i)
    if (!whole_real(parts[i], v[i])) return false;
  o.south = v[0], o.west = v[1], o.north = v[2], o.east = v[3];
  // Written as the negation of what must hold, so that a NaN is refused as well. South 95 with
  // north 90 passes here and is refused by box_upright. West may be greater than east: 170 to -170
  // is accepted.
  if (!(o.south >= -90 && o.north <= 90 && std::fabs(o.west) <= 180 && std::fabs(o.east) <= 180))
    return false;
  return box_upright(parts, o, message);
}

// What an option without a value sets, or nullptr when name is none.
bool* flag_of(const std::string& name, options& o, bool& help, bool& version) {
  if (name == "--help") return &help;
  if (name == "--version") return &version;
  if (name == "--all") return &o.all;
  if (name == "--list") return &o.list;
  if (name == "--json") return &o.json;
  if (name == "--answers") return &o.answers;
  if (name == "--prune") return &o.prune;
  if (name == "--remove") return &o.remove;
  if (name == "--geojson") return &o.geojson;
  return nullptr;
}

// A name listed here must also be handled in parse_value, since what that does not know by name
// goes on to parse_list.
bool takes_value(const std::string& name) {
  for (const char* n : {"--ident", "--country", "--airport", "--region", "--type", "--box",
                        "--range", "--magvar", "--date", "--map"})
    if (name == n) return true;
  return false;
}

// Items are appended, so --ident=A --ident=B leaves both in the list. A name that matches none of
// the first four ends in o.types.
bool parse_list(const std::string& name, const std::string& v, options& o, std::string& message) {
  if (!whole_list(name, v, message)) return false;
  auto& list = name == "--ident"     ? o.idents
               : name == "--country" ? o.countries
               : name == "--airport" ? o.airports
               : name == "--region"  ? o.regions
                                     : o.types;
  for (const std::string& item : split_list(v)) list.push_back(upper(item));
  // Tested after upper, so vor and VOR are both taken.
  if (name == "--type")
    for (const std::string& t : o.types)
      if (t != "VOR" && t != "NDB" && t != "ILS") {
        message = "--type takes vor, ndb and ils, not " + t;
        return false;
      }
  return true;
}

// The option name of those that take a value, given v.
bool parse_value(const std::string& name, const std::string& v, options& o, std::string& message) {
  if (name == "--box") {
    if (!parse_box(v, o, message)) return false;
    // Set only once the four sides are stored; 0,0,0,0 is a valid box, so the sides alone cannot
    // tell whether one was given.
    o.box = true;
  } else if (name == "--range") {
    o.values.range = v;
    const std::int16_t r = to_int16(v);
    // 1 and 255 are taken, 0 and 256 are not. The text itself is kept as the answer, so a blank or
    // tab in it is refused whatever number was read.
    if (!(r > 0 && r < 256) || v.find_first_of(" \t") != std::string::npos) {
      message = "--range takes 1 to 255 nm";
      return false;
    }
  } else if (name == "--map") {
    o.map_path = v;
    if (v.empty()) {
      message = "--map takes the name of the SVG file to write";
      return false;
    }
  } else if (name == "--magvar") {
    o.values.magvar = v;
    double mv = 0;
    // The number serves only as a test; the run keeps the text as typed.
    if (!whole_real(v, mv)) {
      message = "--magvar takes a number of degrees, west positive";
      return false;
    }
  } else if (name == "--date") {
    const std::optional<double> year = decimal_year(v);
    if (!year) {
      message = "--date takes a day as YYYY-MM-DD";
      return false;
    }
    // Set together, so that the date text and the decimal year stay the same day.
    o.values.date = v, o.values.year = *year;
  } else {
    return parse_list(name, v, o, message);
  }
  return true;
}

// Today's date where the program runs, YYYY-MM-DD.
std::string today() {
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  // localtime gives a null pointer when the time cannot be converted; a fixed day then stands in.
  if (t == nullptr) return "2025-01-01";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", t);
  return text;
}

// The option at args[i], with its value in the next argument where it is
// not given after "=" (i then moves on to it).
bool parse_option(const std::vector<std::string>& args, std::size_t& i, options& o,
                  std::string& message, bool& help, bool& version) {
  const std::string& a = args[i];
  std::string name = a, value;
  bool has_value = false;
  // Split at the first "=" only: --map=a=b.svg gives the name --map and the value a=b.svg.
  if (const std::size_t eq = a.find('='); eq != std::string::npos) {
    name = a.substr(0, eq), value = a.substr(eq + 1), has_value = true;
  }
  if (bool* flag = flag_of(name, o, help, version)) {
    // Even --list= is refused, as the "=" alone counts as a value.
    if (has_value) {
      message = name + " takes no value";
      return false;
    }
    *flag = true;
    return true;
  }
  if (!takes_value(name)) {
    message = "unknown option " + name;
    return false;
  }
  if (!has_value) {
    if (i + 1 >= args.size()) {
      message = name + " needs a value";
      return false;
    }
    // The next argument is taken as it stands, even one that begins with "--". Moving i on keeps
    // the loop in parse_options from reading it again as a file or option.
    value = args[++i];
  }
  return parse_value(name, value, o, message);
}

// --remove works on the record alone, on the stations a selection (or
// --all) chooses.
bool check_remove(const options& o, std::string& message) {
  // Any one selection, or --all, is enough to go on. Output options such as --list and --json are
  // not refused here, so a removal can be shown first.
  if (!o.files.empty())
    message = "--remove takes no input file: it removes recorded stations";
  else if (o.prune || o.answers)
    message = std::string(o.prune ? "--prune" : "--answers") + " and --remove exclude each other";
  else if (!o.idents.empty() || !o.countries.empty() || !o.airports.empty() || !o.types.empty() ||
           !o.regions.empty() || o.box || o.all)
    return true;
  else
    message = "--remove without a selection needs --all";
  return false;
}

}  // namespace

// Flags are only ever set to true and lists only appended to, so the caller passes a fresh o, with
// help and version false.
bool parse_options(const std::vector<std::string>& args, options& o, std::string& message,
                   bool& help, bool& version) {
  // Set before the loop so that a --date among the arguments replaces both values.
  o.values.date = today();
  o.values.year = decimal_year(o.values.date).value_or(2025.0);
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A single dash or an empty argument counts as a file name, while "--" alone goes to
    // parse_option and is an unknown option.
    if (args[i].size() < 2 || args[i].compare(0, 2, "--") != 0)
      o.files.push_back(args[i]);
    else if (!parse_option(args, i, o, message, help, version))
      return false;
  }
  const bool runs = !help && !version;
  if (runs && !o.remove && o.files.empty()) {
    message = "no input file";
    return false;
  }
  // Each bool counts as 0 or 1, so the sum is the number of output options given.
  if (o.list + o.json + o.answers + o.geojson + !o.map_path.empty() > 1) {
    message = "--list, --json, --answers, --map and --geojson exclude each other";
    return false;
  }
  // With --help or --version the rules for --remove are passed by, as is the need for a file
  // above; a wrong option or two outputs still fail.
  return !runs || !o.remove || check_remove(o, message);
}
