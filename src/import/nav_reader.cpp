// X-Plane's earth_nav.dat / user_nav.dat (810, 1100, 1150, 1200) and
// FlightGear's nav.dat (810): one row a line, fields separated by blanks,
// the name last. From 1100 on every row carries its terminal area and ICAO
// region after the ident; from 1150 on a localizer's bearing field also
// holds its magnetic course.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "import/reader_parts.h"

namespace {

// The words of a line and where each starts, so that the name can be taken
// as it stands, blanks and all.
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

bool whole_number(std::string_view w) { return w.size() < 6 && all_digits(w); }

// The rest of the line from word k on, without trailing blanks.
std::string rest_from(std::string_view line, const std::vector<word_pos>& w, std::size_t k) {
  if (k >= w.size()) return {};
  return std::string(trimmed(line.substr(w[k].start)));
}

// Where a layout keeps its columns.
struct layout {
  bool modern = false;                 // 1100 and later: terminal and region after the ident
  bool magnetic_in_localizer = false;  // 1150 and later
  std::size_t runway = 9, plain_name = 8, runway_name = 10;
};

layout layout_of(const std::string& version) {
  layout l;
  if (version == "810") return l;
  l.modern = true;
  l.magnetic_in_localizer = version != "1100";
  l.runway = 10, l.plain_name = 10, l.runway_name = 11;
  return l;
}

// Rows that carry an airport (or terminal) and a runway before the name.
bool with_runway(int code, const layout& l) {
  return (code >= 4 && code <= 9) || (l.modern && code >= 14 && code <= 16);
}

// The lines from line 3 on, each with its number and its words; blank lines
// are skipped, "99" ends the data, a line too long to hold is damaged.
template <class Each>
bool for_each_row(byte_source& src, std::size_t file, input_rows& out, bool note_long, Each each) {
  if (!src.rewind()) return false;
  byte_stream in(src);
  in.skip(byte_order_mark);
  std::string line;
  bool long_line = false;
  for (std::size_t line_no = 1; in.next_line(line, long_line); ++line_no) {
    if (line_no < 3) continue;
    if (long_line) {
      if (note_long) note_damaged(out, {file, line_no, long_line_reason});
      continue;
    }
    const std::vector<word_pos> w = split_words(line);
    if (w.empty()) continue;
    if (w[0].word == "99") break;  // the end of the data
    each(line_no, std::string_view(line), w);
  }
  return !in.failed();
}

// The fields a row of this code has at least, 0 for a code that is no number.
std::size_t least_fields(std::string_view code, const layout& l) {
  if (!whole_number(code)) return 0;
  const int c = std::stoi(std::string(code));
  return with_runway(c, l) ? l.runway_name : l.plain_name;
}

std::string glideslope_key(std::string_view ident, std::string_view airport,
                           std::string_view runway) {
  return std::string(ident) + '\n' + std::string(airport) + '\n' + std::string(runway);
}

// A 1150 localizer field, magnetic course * 360 + true bearing, split on
// its digits: the true bearing keeps the decimals as written. A field that
// is no plain number, below 360, or of a magnetic course above 359 degrees
// is the true bearing alone.
void split_localizer(const std::string& field, std::string& heading, std::string& magnetic) {
  heading = field;
  magnetic.clear();
  const std::size_t point = field.find('.');
  const std::string whole = field.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : field.substr(point);
  if (!all_digits(whole) || whole.size() > 15 ||
      (!fraction.empty() && fraction.size() > 1 && !all_digits(fraction.substr(1))))
    return;
  const long long value = std::stoll(whole);
  if (value < 360 || value >= 360 * 360) return;
  magnetic = std::to_string(value / 360);
  heading = std::to_string(value % 360) + fraction;
}

// The glideslopes of different stations held for one file: far more than
// any data set has, and a bound on the memory whatever the input.
constexpr std::size_t glideslope_limit = 100000;

// The first row 6 of each ident, airport and runway, wherever it stands.
bool read_glideslopes(byte_source& src, const layout& l, std::size_t file, input_rows& out,
                      std::map<std::string, std::string>& glideslopes) {
  return for_each_row(
      src, file, out, false, [&](std::size_t, std::string_view, const std::vector<word_pos>& w) {
        if (w[0].word == "6" && w.size() >= l.runway_name && glideslopes.size() < glideslope_limit)
          glideslopes.emplace(glideslope_key(w[7].word, w[8].word, w[l.runway].word),
                              std::string(w[6].word));
      });
}

// The station of one row whose shape is right.
station station_of(int code, std::string_view line, const std::vector<word_pos>& w, const layout& l,
                   const std::map<std::string, std::string>& glideslopes) {
  station s;
  s.format = input_format::earth_nav;
  s.type = std::string(w[0].word);
  s.latitude = std::string(w[1].word);
  s.longitude = std::string(w[2].word);
  s.elevation = std::string(w[3].word);
  s.frequency = std::string(w[4].word);
  s.range = std::string(w[5].word);
  s.ident = std::string(w[7].word);
  if (l.modern) s.region = std::string(w[9].word);
  if (with_runway(code, l)) {
    s.airport = std::string(w[8].word);
    s.runway = std::string(w[l.runway].word);
    s.name = rest_from(line, w, l.runway_name);
  } else {
    s.name = rest_from(line, w, l.plain_name);
  }
  s.kind = row_kind::passed_over;
  // An NDB's seventh field is unused, or (1200) its BFO flag: no variation.
  if (code == 2) s.kind = row_kind::ndb;
  if (code == 3) {
    s.kind = row_kind::vor;
    s.variation = std::string(w[6].word);
  }
  if (code == 4) {
    const auto gs = glideslopes.find(glideslope_key(s.ident, s.airport, s.runway));
    if (gs != glideslopes.end()) {
      s.kind = row_kind::ils;
      if (l.magnetic_in_localizer)
        split_localizer(std::string(w[6].word), s.heading, s.magnetic_course);
      else
        s.heading = std::string(w[6].word);
      s.glideslope = gs->second;
      s.name = s.airport + " " + s.runway + " " + s.name;
    }
  }
  return s;
}

}  // namespace

bool read_nav(byte_source& src, const std::string& version, std::size_t file, input_rows& out,
              const row_taker& take) {
  const layout l = layout_of(version);
  // Each row 4 takes the first row 6 of its ident, airport and runway,
  // wherever it stands in the file: those are looked up first.
  std::map<std::string, std::string> glideslopes;
  if (!read_glideslopes(src, l, file, out, glideslopes)) return false;
  return for_each_row(
      src, file, out, true,
      [&](std::size_t line_no, std::string_view line, const std::vector<word_pos>& w) {
        const std::size_t least = least_fields(w[0].word, l);
        if (least == 0) {
          note_damaged(out,
                       {file, line_no, "row code \"" + std::string(w[0].word) + "\" is no number"});
          return;
        }
        const int code = std::stoi(std::string(w[0].word));
        // Approach path points, GLS stations and threshold points are no
        // NavAid of the simulator, whatever their shape.
        if (l.modern && code >= 14 && code <= 16) {
          station s;
          s.format = input_format::earth_nav;
          s.file = file;
          s.line = line_no;
          s.type = std::string(w[0].word);
          if (w.size() > 2)
            s.latitude = std::string(w[1].word), s.longitude = std::string(w[2].word);
          if (w.size() > 7) s.ident = std::string(w[7].word);
          take(std::move(s));
          return;
        }
        if (w.size() < least) {
          note_damaged(out, {file, line_no,
                             "row " + std::to_string(code) + " has " + std::to_string(w.size()) +
                                 " fields, at least " + std::to_string(least) + " expected"});
          return;
        }
        // Taken with its row 4, where it is held.
        if (code == 6) {
          if (glideslopes.count(glideslope_key(w[7].word, w[8].word, w[l.runway].word)) == 0)
            note_damaged(out, {file, line_no,
                               "a glideslope beyond the " + std::to_string(glideslope_limit) +
                                   " of different stations that one file may hold"});
          return;
        }
        station s = station_of(code, line, w, l, glideslopes);
        s.file = file;
        s.line = line_no;
        take(std::move(s));
      });
}
