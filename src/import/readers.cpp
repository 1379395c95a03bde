// The three input readers. Each row keeps the text of its columns; a row
// whose shape is wrong is listed as damaged with its line, and reading goes
// on with the next one.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "case_path.h"
#include "import/station.h"

namespace {

// One record of a CSV text: its fields and the line it starts on.
struct csv_record {
  std::vector<std::string> fields;
  std::size_t line = 0;
  bool unterminated = false;  // a quote that the text never closes
};

// CSV as spreadsheets write it: fields separated by commas, quoted fields
// with "" for a quote, line ends LF or CR LF (a quoted field may hold them).
class csv_reader {
 public:
  explicit csv_reader(std::string_view text) : text_(text) {}

  bool next(csv_record& r) {
    r.fields.clear();
    r.unterminated = false;
    if (pos_ >= text_.size()) return false;
    r.line = line_;
    std::string field;
    bool quoted = false;
    for (;;) {
      if (pos_ >= text_.size()) {
        if (quoted) r.unterminated = true;
        r.fields.push_back(field);
        return true;
      }
      const char c = text_[pos_++];
      if (quoted) {
        if (c == '"') {
          if (pos_ < text_.size() && text_[pos_] == '"') {
            field += '"';
            ++pos_;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        r.fields.push_back(field);
        field.clear();
      } else if (c == '\n' || (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')) {
        if (c == '\r') ++pos_;
        ++line_;
        r.fields.push_back(field);
        return true;
      } else {
        field += c;
      }
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

std::string trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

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
    out.damaged.push_back({file, r.line, "a quoted field is not closed"});
    return true;
  }
  if (r.fields.size() != want) {
    out.damaged.push_back(
        {file, r.line,
         std::to_string(r.fields.size()) + " fields where the header has " + std::to_string(want)});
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
  const std::string t = lower_ascii(trimmed(type));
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
      out.damaged.push_back({file, r.line, "type \"" + s.type + "\" is none of VOR, ILS, NDB"});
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

// The words of an earth_nav line and where each starts, so that the name
// can be taken as it stands, blanks and all.
struct word_pos {
  std::string_view word;
  std::size_t start;
};

std::vector<word_pos> split_words(std::string_view line) {
  std::vector<word_pos> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

bool whole_number(std::string_view w) {
  return !w.empty() && w.size() < 6 &&
         std::all_of(w.begin(), w.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The rest of the line from word k on, without trailing blanks.
std::string rest_from(std::string_view line, const std::vector<word_pos>& w, std::size_t k) {
  if (k >= w.size()) return {};
  return trimmed(line.substr(w[k].start));
}

// The lines of an earth_nav text from its first row on, each with its
// number and its words; blank lines are skipped, "99" ends the data.
template <class Each>
void for_each_row(std::string_view text, std::size_t first_row, Each each) {
  std::size_t pos = 0;
  for (std::size_t skip = 1; skip < first_row && pos < text.size(); ++skip) {
    const std::size_t nl = text.find('\n', pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  for (std::size_t line_no = first_row; pos < text.size(); ++line_no) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, (nl == std::string_view::npos ? text.size() : nl) - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<word_pos> w = split_words(line);
    if (w.empty()) continue;
    if (w[0].word == "99") break;  // the end of the data
    each(line_no, line, w);
  }
}

// The fields a row of this code has at least, 0 for a code that is no number.
std::size_t least_fields(std::string_view code) {
  if (!whole_number(code)) return 0;
  const int c = std::stoi(std::string(code));
  return c >= 4 && c <= 9 ? 10 : 8;
}

std::string glideslope_key(std::string_view ident, std::string_view airport,
                           std::string_view runway) {
  return std::string(ident) + '\n' + std::string(airport) + '\n' + std::string(runway);
}

void read_earth_nav(std::string_view text, std::size_t first_row, std::size_t file, input_rows& out,
                    const row_taker& take) {
  // Each row 4 takes the first row 6 of its ident, airport and runway,
  // wherever it stands in the file: those are looked up first.
  std::map<std::string, std::string> glideslopes;
  for_each_row(text, first_row,
               [&glideslopes](std::size_t, std::string_view, const std::vector<word_pos>& w) {
                 if (w[0].word == "6" && w.size() >= 10)
                   glideslopes.emplace(glideslope_key(w[7].word, w[8].word, w[9].word),
                                       std::string(w[6].word));
               });
  for_each_row(text, first_row,
               [&](std::size_t line_no, std::string_view line, const std::vector<word_pos>& w) {
                 const std::size_t least = least_fields(w[0].word);
                 if (least == 0) {
                   out.damaged.push_back(
                       {file, line_no, "row code \"" + std::string(w[0].word) + "\" is no number"});
                   return;
                 }
                 const int code = std::stoi(std::string(w[0].word));
                 if (w.size() < least) {
                   out.damaged.push_back({file, line_no,
                                          "row " + std::to_string(code) + " has " +
                                              std::to_string(w.size()) + " fields, at least " +
                                              std::to_string(least) + " expected"});
                   return;
                 }
                 if (code == 6) return;  // taken with its row 4
                 station s;
                 s.format = input_format::earth_nav;
                 s.file = file;
                 s.line = line_no;
                 s.type = std::string(w[0].word);
                 s.latitude = std::string(w[1].word);
                 s.longitude = std::string(w[2].word);
                 s.elevation = std::string(w[3].word);
                 s.frequency = std::string(w[4].word);
                 s.range = std::string(w[5].word);
                 s.ident = std::string(w[7].word);
                 const bool with_runway = least == 10;
                 if (with_runway) {
                   s.airport = std::string(w[8].word);
                   s.runway = std::string(w[9].word);
                   s.name = rest_from(line, w, 10);
                 } else {
                   s.name = rest_from(line, w, 8);
                 }
                 s.kind = row_kind::passed_over;
                 if (code == 2) s.kind = row_kind::ndb;
                 if (code == 3) {
                   s.kind = row_kind::vor;
                   s.variation = std::string(w[6].word);
                 }
                 if (code == 4) {
                   const auto gs = glideslopes.find(glideslope_key(s.ident, s.airport, s.runway));
                   if (gs != glideslopes.end()) {
                     s.kind = row_kind::ils;
                     s.heading = std::string(w[6].word);
                     s.glideslope = gs->second;
                     s.name = s.airport + " " + s.runway + " " + s.name;
                   }
                 }
                 take(std::move(s));
               });
}

// The first line of a text, without its line end.
std::string_view first_line(std::string_view text, std::size_t& next) {
  const std::size_t nl = text.find('\n');
  next = nl == std::string_view::npos ? text.size() : nl + 1;
  std::string_view line = text.substr(0, nl == std::string_view::npos ? text.size() : nl);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

bool read_rows(const std::string& whole, std::size_t file_index, input_rows& out,
               std::string& message, const row_taker& take) {
  std::string_view text = whole;
  // A byte-order mark, as spreadsheet programs write it.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::size_t next = 0;
  const std::string head = trimmed(first_line(text, next));
  if (head == "I" || head == "A") {
    std::size_t after = 0;
    const std::string version = trimmed(first_line(text.substr(next), after));
    const std::string number = version.substr(0, version.find(' '));
    if (number != "810") {
      message = "an earth_nav.dat of version " + (number.empty() ? "(none)" : number) +
                ": only version 810 is read";
      return false;
    }
    out.format = input_format::earth_nav;
    read_earth_nav(text, 3, file_index, out, take);
    return true;
  }

  csv_reader in(text);
  csv_record header;
  if (in.next(header)) {
    columns c;
    for (const std::string& f : header.fields) c.names.push_back(lower_ascii(trimmed(f)));
    if (has_all(c, {"ident", "type", "frequency_khz", "latitude_deg", "longitude_deg"})) {
      out.format = input_format::ourairports;
      read_ourairports(in, c, file_index, out, take);
      return true;
    }
    if (has_all(c, {"type", "latitude", "longitude", "frequency"})) {
      out.format = input_format::project_csv;
      read_project(in, c, file_index, out, take);
      return true;
    }
  }
  message =
      "neither an OurAirports navaids.csv, an earth_nav.dat 810 nor a station CSV (see the "
      "template)";
  return false;
}
