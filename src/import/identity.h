// Who a station is, whichever input or record line gives it: stations of one
// kind with the same ident (in any letter case) within 10 NM of each other
// are one station; an ILS of an airport is one by its ident, airport and
// runway, wherever each data set puts its antenna.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/station.h"

// 10 NM: the farthest two rows of one station lie apart.
inline constexpr double same_station_km = 18.52;
inline constexpr double km_per_nm = 1.852;

struct station_identity {
  row_kind kind = row_kind::passed_over;
  std::string ident, airport, runway;  // as given; compared in any letter case
  bool placed = false;                 // whether the position below was read
  double latitude = 0.0, longitude = 0.0;
};

// The identity of a row of an input.
station_identity identity_of(const station& s);

// Whether a and b are one station, and how far apart they are (km) where
// both are placed.
bool same_station(const station_identity& a, const station_identity& b);

// The key that every identity of one station shares: kind and ident in
// small letters, an ILS of an airport also its airport and runway.
std::string identity_key(const station_identity& who);

// Identities bucketed by their key, so that a look-up compares only the
// few of one ident: the index of each is its place in the order added.
class identity_index {
 public:
  void add(const station_identity& who);
  // The one that is the same station as who, the nearest of several (the
  // first added of equal distance), skipping those taken; npos when none.
  std::size_t find(const station_identity& who, const std::vector<bool>& taken = {}) const;
  const station_identity& at(std::size_t i) const { return all_[i]; }
  std::size_t size() const { return all_.size(); }

 private:
  std::vector<station_identity> all_;
  std::unordered_map<std::string, std::vector<std::size_t>> buckets_;
};

inline constexpr std::size_t no_station = static_cast<std::size_t>(-1);
