#include "import/names.h"

#include <cmath>
#include <map>
#include <unordered_map>

#include "case_path.h"
#include "dialogue/numbers.h"
#include "format.h"

namespace {

// Letters and digits kept in lower case, anything else an underscore.
std::string name_part(const std::string& text) {
  std::string part;
  for (const char c : text) {
    const char l = lower_ascii(c);
    part += (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9') ? l : '_';
  }
  return part;
}

const char* kind_part(row_kind k) {
  return k == row_kind::vor ? "vor" : k == row_kind::ils ? "ils" : "ndb";
}

std::string plain_name(row_kind kind, const std::string& ident, const std::string& airport,
                       const std::string& runway) {
  std::string name = name_part(ident) + "-" + kind_part(kind);
  if (kind == row_kind::ils && !airport.empty())
    name += "-" + name_part(airport) + "-" + name_part(runway);
  return name;
}

std::string plain_name(const station& s) {
  return plain_name(s.kind, s.ident, s.airport, s.runway);
}

// The frequency answer (MHz, NDB kHz) in 10 kHz (VOR, ILS) or kHz (NDB),
// the same for both data sets' units.
std::string frequency_part(row_kind kind, const std::string& answer) {
  double f = 0;
  std::size_t end = 0;
  if (!to_real(answer, f, end)) return "x";
  const double scaled = kind == row_kind::ndb ? f : f * 100.0;
  if (!(scaled >= 0 && scaled < 1e9)) return "x";
  return std::to_string(static_cast<long>(std::round(scaled)));
}

std::string frequency_part(const mapped_station& m) {
  return m.answers.size() < 9 ? "x" : frequency_part(m.row->kind, m.answers[7]);
}

std::string two(const std::string& n, std::size_t width) {
  return std::string(n.size() < width ? width - n.size() : 0, '0') + n;
}

// The position answers (from the second: degrees, minutes, seconds of the
// latitude, then of the longitude) to the second: 512914n0002800w.
std::string position_part(const std::vector<std::string>& a) {
  if (a.size() < 7) return "x";
  const auto part = [&a](std::size_t i, std::size_t width, char plus, char minus) {
    const std::string& g = a[i];
    const bool negative = !g.empty() && g[0] == '-';
    return two(negative ? g.substr(1) : g, width) + two(a[i + 1], 2) + two(a[i + 2], 2) +
           (negative ? minus : plus);
  };
  return part(1, 2, 'n', 's') + part(4, 3, 'e', 'w');
}

std::string position_part(const mapped_station& m) { return position_part(m.answers); }

// How many stations share each plain name, and each name with the
// frequency: the next part of a name is added only where one is shared.
struct name_counts {
  std::map<std::string, int> plain, with_frequency;
};

std::string cut35(std::string name) {
  if (name.size() > base_name_length) name.resize(base_name_length);
  return name;
}

// The full name by the counts of plain names and names with the frequency.
std::string counted_name(const name_parts& p, const name_counts& counts) {
  const std::string pf = p.plain + "-" + p.frequency;
  const auto shared = [](const std::map<std::string, int>& c, const std::string& key) {
    const auto it = c.find(key);
    return it != c.end() && it->second > 1;
  };
  return !shared(counts.plain, p.plain)       ? p.plain
         : !shared(counts.with_frequency, pf) ? pf
                                              : pf + "-" + p.position;
}

void count_parts(const name_parts& p, name_counts& counts) {
  ++counts.plain[p.plain];
  ++counts.with_frequency[p.plain + "-" + p.frequency];
}

}  // namespace

name_parts name_parts_of(const mapped_station& m) {
  return {plain_name(*m.row), frequency_part(m), position_part(m)};
}

name_parts name_parts_of(const record_line& r) {
  const station_identity w = identity_of(r);
  std::vector<std::string> a(7);
  std::string why;
  if (!position_answers(r.latitude, false, a[1], a[2], a[3], why) ||
      !position_answers(r.longitude, true, a[4], a[5], a[6], why))
    a.clear();
  return {plain_name(w.kind, r.ident, r.airport, r.runway), frequency_part(w.kind, r.frequency),
          position_part(a)};
}

std::string distinct_name(const std::string& name, std::set<std::string>& taken) {
  std::string candidate = cut35(name);
  for (std::size_t k = 2; !taken.insert(lower_ascii(candidate)).second; ++k) {
    const std::string suffix = "~" + std::to_string(k);
    candidate = name.substr(0, std::min(name.size(), base_name_length - suffix.size())) + suffix;
  }
  return candidate;
}

namespace {

// Each recorded station of the run with its line and name; the record's
// lines that no station of the run is are marked in free.
void recorded_names(const std::vector<naming>& stations, const import_record& record,
                    std::vector<named>& out, std::vector<bool>& free) {
  std::vector<bool> taken(record.lines().size(), false);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const std::size_t l = record.find(stations[i].who, taken);
    if (l == no_station) continue;
    taken[l] = true;
    out[i].recorded = l;
    out[i].name = stations[i].given.empty() ? record.lines()[l].file : stations[i].given;
  }
  free.assign(taken.size(), false);
  for (std::size_t l = 0; l < taken.size(); ++l) free[l] = !taken[l];
}

// The given names, each checked against the record and the earlier ones.
void given_names(const std::vector<naming>& stations, const import_record& record,
                 std::vector<named>& out, std::set<std::string>& taken) {
  std::unordered_map<std::string, std::size_t> given;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    if (stations[i].given.empty()) continue;
    named& n = out[i];
    n.name = stations[i].given;
    const std::string key = lower_ascii(n.name);
    const std::size_t l = record.find_file(n.name);
    if (l != no_station && l != n.recorded) n.recorded_for = l;
    const auto [it, fresh] = given.emplace(key, i);
    if (!fresh) n.given_before = it->second;
    taken.insert(key);
  }
}

}  // namespace

std::vector<named> assign_names(const std::vector<naming>& stations, const import_record& record) {
  std::vector<named> out(stations.size());
  std::vector<bool> free;
  recorded_names(stations, record, out, free);
  std::set<std::string> taken;
  for (const record_line& r : record.lines()) taken.insert(lower_ascii(r.file));
  given_names(stations, record, out, taken);
  name_counts counts;
  for (const naming& s : stations)
    if (s.given.empty()) count_parts(s.parts, counts);
  for (std::size_t l = 0; l < free.size(); ++l)
    if (free[l]) count_parts(name_parts_of(record.lines()[l]), counts);
  for (std::size_t i = 0; i < stations.size(); ++i)
    if (stations[i].given.empty() && out[i].recorded == no_station)
      out[i].name = distinct_name(counted_name(stations[i].parts, counts), taken);
  return out;
}
