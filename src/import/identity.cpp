/*
 * Decides whether two rows mean one station, first by an exact key and then, unless it is an ILS
 * with an airport, by distance. The index groups identities under that key, so a look-up measures
 * distances only within one bucket. A change to the rules must be made twice, as find does not
 * call same_station.
 */
#include "import/identity.h"

#include "case_path.h"
#include "import/mapping.h"

namespace {

bool by_airport(const station_identity& w) { return w.kind == row_kind::ils && !w.airport.empty(); }

}  // namespace

station_identity identity_of(const station& s) {
  station_identity w;
  w.kind = s.kind;
  w.ident = s.ident;
  if (s.kind == row_kind::ils) w.airport = s.airport, w.runway = s.runway;
  w.placed = whole_real(s.latitude, w.latitude) && whole_real(s.longitude, w.longitude);
  return w;
}

std::string identity_key(const station_identity& w) {
  std::string key = lower_ascii(w.ident);
  // The line ends keep ident, kind, airport and runway from running into one another.
  key += '\n';
  key += w.kind == row_kind::vor ? 'v' : w.kind == row_kind::ndb ? 'n' : 'i';
  if (by_airport(w)) key += '\n' + lower_ascii(w.airport) + '\n' + lower_ascii(w.runway);
  return key;
}

bool same_station(const station_identity& a, const station_identity& b) {
  if (identity_key(a) != identity_key(b)) return false;
  if (by_airport(a)) return true;
  // A station whose position was not read matches nothing here, not even a copy of itself.
  return a.placed && b.placed &&
         distance_km(a.latitude, a.longitude, b.latitude, b.longitude) <= same_station_km;
}

void identity_index::add(const station_identity& who) {
  buckets_[identity_key(who)].push_back(all_.size());
  all_.push_back(who);
}

std::size_t identity_index::find(const station_identity& who,
                                 const std::vector<bool>& taken) const {
  const auto it = buckets_.find(identity_key(who));
  if (it == buckets_.end()) return no_station;
  std::size_t best = no_station;
  double best_km = 0.0;
  for (const std::size_t i : it->second) {
    // taken may be shorter than the index; what lies past its end counts as free.
    if (i < taken.size() && taken[i]) continue;
    const station_identity& other = all_[i];
    if (by_airport(who)) return i;
    if (!who.placed || !other.placed) continue;
    const double km = distance_km(who.latitude, who.longitude, other.latitude, other.longitude);
    if (km <= same_station_km && (best == no_station || km < best_km)) best = i, best_km = km;
  }
  return best;
}
