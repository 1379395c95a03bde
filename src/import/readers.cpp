// The three input readers, and which of them an input is for. Each row
// keeps the text of its columns; a row whose shape is wrong is listed as
// damaged with its line, and reading goes on with the next one.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "case_path.h"
#include "dialogue/numbers.h"
#include "import/reader_parts.h"

namespace {

// One record of a CSV text: its fields and the line it starts on.
struct csv_record {
  std::vector<std::string> fields;
  std::size_t line = 0;
  bool unterminated = false;  // a quote that the text never closes
  bool too_long = false;      // more than a line's limit: its fields are not kept
};

// CSV as spreadsheets write it: fields separated by commas, quoted fields
// with "" for a quote, line ends LF, CR LF or CR alone (older spreadsheet
// programs save that way; a quoted field may hold any of them).
// A record is held up to the limit of a line; the rest of a longer one is
// passed over to its end.
class csv_reader {
 public:
  explicit csv_reader(byte_stream& in) : in_(in) {}

  bool next(csv_record& r) {
    r.fields.clear();
    r.unterminated = false;
    r.too_long = false;
    if (in_.peek() < 0) return false;
    r.line = line_;
    std::string field;
    std::size_t size = 0;
    bool quoted = false;
    const auto end_field = [&]() {
      if (!r.too_long) r.fields.push_back(field);
      field.clear();
    };
    for (;;) {
      const int c = in_.get();
      if (c < 0) {
        if (quoted) r.unterminated = true;
        end_field();
        return true;
      }
      if (++size > line_limit && !r.too_long) {
        r.too_long = true;
        r.fields.clear();
        r.fields.shrink_to_fit();
      }
      if (quoted) {
        if (c == '"') {
          if (in_.peek() == '"') {
            keep(r, field, '"');
            in_.get();
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n' || (c == '\r' && in_.peek() != '\n')) ++line_;
          keep(r, field, static_cast<char>(c));
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        end_field();
      } else if (c == '\n' || c == '\r') {
        if (c == '\r' && in_.peek() == '\n') in_.get();
        ++line_;
        end_field();
        return true;
      } else {
        keep(r, field, static_cast<char>(c));
      }
    }
  }

 private:
  static void keep(const csv_record& r, std::string& field, char c) {
    if (!r.too_long) field += c;
  }

  byte_stream& in_;
  std::size_t line_ = 1;
};

// Column positions by header name; -1 for a column the header lacks.
struct columns {
  std::vector<std::string> names;
  long find(std::string_view name) const {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<long>(it - names.begin());
  }
};

std::string field_at(const csv_record& r, long index) {
  return index >= 0 && static_cast<std::size_t>(index) < r.fields.size()
             ? r.fields[static_cast<std::size_t>(index)]
             : std::string();
}

bool has_all(const columns& c, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (c.find(n) < 0) return false;
  return true;
}

// A blank line between rows carries no station.
bool blank_record(const csv_record& r) {
  return r.fields.size() == 1 && trimmed(r.fields[0]).empty();
}

// Rows whose shape is wrong: another number of fields than the header has,
// or a quote never closed.
bool damaged_shape(const csv_record& r, std::size_t want, std::size_t file, input_rows& out) {
  if (r.unterminated) {
    note_damaged(out, {file, r.line, "a quoted field is not closed"});
    return true;
  }
  if (r.too_long) {
    note_damaged(out, {file, r.line, long_line_reason});
    return true;
  }
  if (r.fields.size() != want) {
    note_damaged(out, {file, r.line,
                       std::to_string(r.fields.size()) + " fields where the header has " +
                           std::to_string(want)});
    return true;
  }
  return false;
}

row_kind ourairports_kind(const std::string& type) {
  if (type == "VOR" || type == "VOR-DME" || type == "VORTAC") return row_kind::vor;
  if (type == "NDB" || type == "NDB-DME") return row_kind::ndb;
  return row_kind::passed_over;
}

void read_ourairports(csv_reader& in, const columns& c, std::size_t file, input_rows& out,
                      const row_taker& take) {
  const long ident = c.find("ident"), name = c.find("name"), type = c.find("type"),
             freq = c.find("frequency_khz"), lat = c.find("latitude_deg"),
             lon = c.find("longitude_deg"), elev = c.find("elevation_ft"),
             country = c.find("iso_country"), slaved = c.find("slaved_variation_deg"),
             magnetic = c.find("magnetic_variation_deg"), power = c.find("power"),
             airport = c.find("associated_airport");
  for (csv_record r; in.next(r);) {
    if (blank_record(r) || damaged_shape(r, c.names.size(), file, out)) continue;
    station s;
    s.format = input_format::ourairports;
    s.file = file;
    s.line = r.line;
    s.type = field_at(r, type);
    s.kind = ourairports_kind(s.type);
    s.ident = field_at(r, ident);
    s.name = field_at(r, name);
    s.frequency = trimmed(field_at(r, freq));
    s.latitude = trimmed(field_at(r, lat));
    s.longitude = trimmed(field_at(r, lon));
    s.elevation = trimmed(field_at(r, elev));
    s.country = field_at(r, country);
    // The VOR's own declared variation where it has one.
    s.variation = trimmed(field_at(r, slaved));
    if (s.variation.empty()) s.variation = trimmed(field_at(r, magnetic));
    s.power = field_at(r, power);
    s.airport = field_at(r, airport);
    take(std::move(s));
  }
}

row_kind project_kind(const std::string& type) {
  const std::string t = lower_ascii(std::string(trimmed(type)));
  if (t == "vor" || t == "1") return row_kind::vor;
  if (t == "ils" || t == "2") return row_kind::ils;
  if (t == "ndb" || t == "3") return row_kind::ndb;
  return row_kind::passed_over;
}

void read_project(csv_reader& in, const columns& c, std::size_t file, input_rows& out,
                  const row_taker& take) {
  const long type = c.find("type"), ident = c.find("ident"), name = c.find("name"),
             lat = c.find("latitude"), lon = c.find("longitude"), freq = c.find("frequency"),
             range = c.find("range_nm"), magvar = c.find("magvar"), alt = c.find("altitude_m"),
             loc = c.find("localizer"), gs = c.find("glideslope"), code = c.find("code"),
             deact = c.find("deactivate"), fname = c.find("file");
  for (csv_record r; in.next(r);) {
    if (blank_record(r) || damaged_shape(r, c.names.size(), file, out)) continue;
    station s;
    s.format = input_format::project_csv;
    s.file = file;
    s.line = r.line;
    s.type = trimmed(field_at(r, type));
    s.kind = project_kind(s.type);
    if (s.kind == row_kind::passed_over) {
      note_damaged(out, {file, r.line, "type \"" + s.type + "\" is none of VOR, ILS, NDB"});
      continue;
    }
    s.ident = field_at(r, ident);
    s.name = field_at(r, name);
    s.latitude = trimmed(field_at(r, lat));
    s.longitude = trimmed(field_at(r, lon));
    s.frequency = trimmed(field_at(r, freq));
    s.range = trimmed(field_at(r, range));
    s.magvar = trimmed(field_at(r, magvar));
    s.elevation = trimmed(field_at(r, alt));
    s.heading = trimmed(field_at(r, loc));
    s.glideslope = trimmed(field_at(r, gs));
    s.code = trimmed(field_at(r, code));
    s.deactivate = trimmed(field_at(r, deact));
    s.file_name = field_at(r, fname);
    take(std::move(s));
  }
}

}  // namespace

std::string format_name(const input_rows& in) {
  switch (in.format) {
    case input_format::ourairports:
      return "OurAirports navaids.csv";
    case input_format::earth_nav:
      return "earth_nav.dat " + in.version;
    case input_format::project_csv:
      return "station CSV";
  }
  return "";
}

namespace {

bool source_failed(const byte_source& in, std::string& message) {
  message = "cannot be read: " + in.failure();
  return false;
}

bool known_version(const std::string& v) {
  return v == "810" || v == "1100" || v == "1150" || v == "1200";
}

// The first word of a line.
std::string first_word(const std::string& line) {
  const std::string t(trimmed(line));
  return t.substr(0, t.find_first_of(" \t"));
}

// Whether a second line reads as a navaid file's of some other version:
// a number, then "Version".
bool another_version(const std::string& second, const std::string& number) {
  const std::string t(trimmed(second));
  return all_digits(number) && trimmed(t.substr(number.size())).compare(0, 7, "Version") == 0;
}

std::string version_refused(const std::string& number) {
  return "an earth_nav.dat of version " + (number.empty() ? "(none)" : number) +
         ": only versions 810, 1100, 1150 and 1200 are read";
}

bool read_csv(byte_source& src, std::size_t file_index, input_rows& out, bool& known,
              const row_taker& take) {
  if (!src.rewind()) return false;
  byte_stream bytes(src);
  bytes.skip(byte_order_mark);
  csv_reader in(bytes);
  csv_record header;
  known = false;
  if (in.next(header) && !header.too_long) {
    columns c;
    for (const std::string& f : header.fields) {
      c.names.push_back(lower_ascii(std::string(trimmed(f))));
      out.header += (out.header.empty() ? "" : ",") + f;
    }
    if (has_all(c, {"ident", "type", "frequency_khz", "latitude_deg", "longitude_deg"})) {
      known = true;
      out.format = input_format::ourairports;
      read_ourairports(in, c, file_index, out, take);
    } else if (has_all(c, {"type", "latitude", "longitude", "frequency"})) {
      known = true;
      out.format = input_format::project_csv;
      read_project(in, c, file_index, out, take);
    }
  }
  return !bytes.failed();
}

}  // namespace

bool read_rows(byte_source& src, std::size_t file_index, input_rows& out, std::string& message,
               const row_taker& take) {
  unpacked_source in(src);
  if (!in.rewind()) return source_failed(in, message);
  // X-Plane's files begin with "I" or "A", FlightGear's with any line; the
  // second line of both begins with the version.
  std::string first, second;
  bool first_long = false, second_long = false;
  {
    byte_stream bytes(in);
    bytes.skip(byte_order_mark);
    if (bytes.next_line(first, first_long)) bytes.next_line(second, second_long);
    if (bytes.failed()) return source_failed(in, message);
  }
  const std::string head = first_long ? std::string() : std::string(trimmed(first));
  const std::string number = second_long ? std::string() : first_word(second);
  const auto nav = [&]() {
    out.format = input_format::earth_nav;
    out.version = number;
    out.header = trimmed(second);
    return read_nav(in, number, file_index, out, take) || source_failed(in, message);
  };
  if (head == "I" || head == "A") {
    if (known_version(number)) return nav();
    message = version_refused(number);
    return false;
  }
  bool known = false;
  if (!read_csv(in, file_index, out, known, take)) return source_failed(in, message);
  if (known) return true;
  if (known_version(number)) return nav();
  if (another_version(second, number)) {
    message = version_refused(number);
    return false;
  }
  message =
      "neither an OurAirports navaids.csv, an X-Plane or FlightGear nav.dat nor a station CSV (see "
      "the "
      "template)";
  return false;
}
