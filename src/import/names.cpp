#include "import/names.h"

#include <cmath>
#include <map>

#include "case_path.h"
#include "dialogue/numbers.h"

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

std::string plain_name(const station& s) {
  std::string name = name_part(s.ident) + "-" + kind_part(s.kind);
  if (s.kind == row_kind::ils && !s.airport.empty())
    name += "-" + name_part(s.airport) + "-" + name_part(s.runway);
  return name;
}

// The frequency in 10 kHz (VOR, ILS) or kHz (NDB), the same for both data
// sets' units.
std::string frequency_part(const mapped_station& m) {
  if (m.answers.size() < 9) return "x";
  double f = 0;
  std::size_t end = 0;
  if (!to_real(m.answers[7], f, end)) return "x";
  const double scaled = m.row->kind == row_kind::ndb ? f : f * 100.0;
  if (!(scaled >= 0 && scaled < 1e9)) return "x";
  return std::to_string(static_cast<long>(std::round(scaled)));
}

std::string two(const std::string& n, std::size_t width) {
  return std::string(n.size() < width ? width - n.size() : 0, '0') + n;
}

// The position to the second: 512914n0002800w.
std::string position_part(const mapped_station& m) {
  if (m.answers.size() < 7) return "x";
  const auto part = [&m](std::size_t i, std::size_t width, char plus, char minus) {
    const std::string& g = m.answers[i];
    const bool negative = !g.empty() && g[0] == '-';
    return two(negative ? g.substr(1) : g, width) + two(m.answers[i + 1], 2) +
           two(m.answers[i + 2], 2) + (negative ? minus : plus);
  };
  return part(1, 2, 'n', 's') + part(4, 3, 'e', 'w');
}

std::string cut35(std::string name) {
  if (name.size() > 35) name.resize(35);
  return name;
}

}  // namespace

void count_name(const mapped_station& m, name_counts& counts) {
  if (!m.row->file_name.empty()) return;
  const std::string p = plain_name(*m.row);
  ++counts.plain[p];
  ++counts.with_frequency[p + "-" + frequency_part(m)];
}

std::string station_name(const mapped_station& m, const name_counts& counts) {
  if (!m.row->file_name.empty()) return m.row->file_name;
  const std::string p = plain_name(*m.row);
  const std::string pf = p + "-" + frequency_part(m);
  const auto shared = [](const std::map<std::string, int>& c, const std::string& key) {
    const auto it = c.find(key);
    return it != c.end() && it->second > 1;
  };
  return cut35(!shared(counts.plain, p)             ? p
               : !shared(counts.with_frequency, pf) ? pf
                                                    : pf + "-" + position_part(m));
}

void claim_name(mapped_station& m, const std::string& name, name_claims& claims,
                const std::vector<std::string>& paths) {
  const auto [it, fresh] =
      claims.emplace(lower_ascii(name), std::make_pair(m.row->file, m.row->line));
  if (!fresh && m.refused.empty())
    m.refused = "file name " + name + " also made for " + paths[it->second.first] + ":" +
                std::to_string(it->second.second);
  m.base = name;
}

void name_stations(std::vector<mapped_station>& stations, const std::vector<std::string>& paths) {
  name_counts counts;
  for (const mapped_station& m : stations) count_name(m, counts);
  name_claims claims;
  for (mapped_station& m : stations) {
    claim_name(m, station_name(m, counts), claims, paths);
    m.answers.push_back(m.base);
  }
}
