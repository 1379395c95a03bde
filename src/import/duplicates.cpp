/*
 * Boils each mapped station down to the values it would be written with, then walks the stations
 * in input order and lets each either found a group or become a duplicate of an earlier one.
 * Identity alone decides the grouping; the other facts only feed the text of what differs. The
 * values are taken from the answers by index, so this code depends on the order in which the
 * mapping gives them.
 */
#include "import/duplicates.h"

#include <cstdio>

namespace {

// The answers after the frequency: de-activation, then range, MagVar (not
// an NDB), altitude, localizer and glideslope (an ILS), ident, name.
void later_answers(const mapped_station& m, station_facts& f) {
  const std::vector<std::string>& a = m.answers;
  if (a.size() < 9 || a[8].empty() || a[8][0] == 'y' || a[8][0] == 'Y') return;
  std::size_t i = 9;
  if (i < a.size()) f.range = a[i];
  // The steps pass over the answers that only some kinds have: elevation and name stand at 10 and
  // 12 for an NDB, at 11 and 13 for a VOR, at 11 and 15 for an ILS.
  i += m.row->kind == row_kind::ndb ? 1 : 2;
  if (i < a.size()) f.elevation = a[i];
  i += m.row->kind == row_kind::ils ? 4 : 2;
  if (i < a.size()) f.name = a[i];
}

std::string shown(const std::string& v) { return v.empty() ? "none" : v; }

// Values in the units of the answers, told apart as numbers where they are
// ("113.600" kHz of one data set is "113.60" of the other).
bool same_value(const std::string& x, const std::string& y) {
  double a = 0, b = 0;
  return x == y || (whole_real(x, a) && whole_real(y, b) && a == b);
}

}  // namespace

station_facts facts_of(const mapped_station& m) {
  station_facts f;
  f.who = identity_of(*m.row);
  f.row_name = m.row->name;
  const std::vector<std::string>& a = m.answers;
  if (a.size() >= 7)
    for (std::size_t i = 1; i < 7; ++i) f.position += (i == 1 ? "" : " ") + a[i];
  if (a.size() >= 8) f.frequency = a[7];
  later_answers(m, f);
  // A de-activation, or a list of answers that stops early, gives no name, so the row's stands in.
  if (f.name.empty()) f.name = m.row->name;
  return f;
}

std::string differences(const station_facts& a, const station_facts& b) {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  const auto pair = [](const std::string& x, const std::string& y) {
    return shown(x) + " / " + shown(y);
  };
  if (!same_value(a.frequency, b.frequency))
    add("frequency " + pair(a.frequency, b.frequency) +
        (a.who.kind == row_kind::ndb ? " kHz" : " MHz"));
  if (a.position != b.position) {
    if (a.who.placed && b.who.placed) {
      char km[32];
      std::snprintf(km, sizeof km, "%.2f",
                    distance_km(a.who.latitude, a.who.longitude, b.who.latitude, b.who.longitude));
      add(std::string("position ") + km + " km apart");
    } else {
      add("position " + pair(a.position, b.position));
    }
  }
  if (!same_value(a.elevation, b.elevation))
    add("elevation " + pair(a.elevation, b.elevation) + " m");
  if (!same_value(a.range, b.range)) add("range " + pair(a.range, b.range) + " nm");
  if (a.name != b.name) add("name \"" + a.row_name + "\" / \"" + b.row_name + "\"");
  return text.empty() ? "the same values" : text;
}

duplicate_groups group_duplicates(const std::vector<station_facts>& stations) {
  duplicate_groups g;
  g.first.resize(stations.size());
  identity_index firsts;              // the first station of each group
  std::vector<std::size_t> of_first;  // its index among the stations
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const std::size_t k = firsts.find(stations[i].who);
    if (k == no_station) {
      g.first[i] = i;
      firsts.add(stations[i].who);
      // Grows in step with firsts, whose indexes count groups, not stations: if station 1 repeats
      // station 0 and station 2 is new, firsts holds station 2 at index 1, and of_first[1] gives
      // back 2.
      of_first.push_back(i);
      continue;
    }
    g.first[i] = of_first[k];
    g.duplicates.push_back({i, of_first[k], differences(stations[of_first[k]], stations[i])});
  }
  return g;
}
