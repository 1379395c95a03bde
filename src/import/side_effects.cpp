/*
 * Finds, for each written station, the other input stations that lie in its exclusion box and
 * belong to the same section. The others are indexed by latitude once per section, then each box
 * takes a binary search and a walk north. The results hold indices into the two argument vectors,
 * so they are valid only while those keep their order.
 */
#include "import/side_effects.h"

#include <algorithm>

#include "encodings/angles.h"
#include "encodings/derive.h"
#include "import/mapping.h"

namespace {

// The two sections of the scenery file: VOR and ILS, or NDB.
bool ndb_section(row_kind k) { return k == row_kind::ndb; }

// Indices of the placed stations of one section, by latitude.
std::vector<std::size_t> by_latitude(const std::vector<station_identity>& others, bool ndbs) {
  std::vector<std::size_t> order;
  // ndb_section is false for passed_over as well, so without the kind test such rows would land in
  // the VOR and ILS section.
  for (std::size_t i = 0; i < others.size(); ++i)
    if (others[i].placed && others[i].kind != row_kind::passed_over &&
        ndb_section(others[i].kind) == ndbs)
      order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&others](std::size_t a, std::size_t b) {
    return others[a].latitude < others[b].latitude;
  });
  return order;
}

}  // namespace

degree_box deactivation_box(const navaid_entry& e) {
  fs_values f;
  derive_fs_values(e, f);
  return {latitude_from_metres(f.nexclfs32), latitude_from_metres(f.sexclfs32),
          longitude_from_32(f.eexclfs32), longitude_from_32(f.wexclfs32)};
}

std::vector<side_effect> side_effects(const std::vector<navaid_entry>& written,
                                      const std::vector<station_identity>& others) {
  const std::vector<std::size_t> sections[2] = {by_latitude(others, false),
                                                by_latitude(others, true)};
  std::vector<side_effect> found;
  for (std::size_t w = 0; w < written.size(); ++w) {
    const navaid_entry& e = written[w];
    const std::vector<std::size_t>& order = sections[e.navtyp == ndb ? 1 : 0];
    const degree_box box = deactivation_box(e);
    // Needs the order by latitude. With latitudes 50.1, 51.0, 51.4 and 52.3 and a box from 50.9 to
    // 51.6, the walk starts at 51.0 and ends on reaching 52.3.
    auto it =
        std::lower_bound(order.begin(), order.end(), box.south,
                         [&others](std::size_t i, double lat) { return others[i].latitude < lat; });
    const double lat = grad(e.g0glat, e.g0mlat, e.g0slat), lon = grad(e.g0glon, e.g0mlon, e.g0slon);
    std::vector<side_effect> here;
    for (; it != order.end() && others[*it].latitude <= box.north; ++it) {
      const station_identity& s = others[*it];
      // The walk bounds the latitude alone; this test brings in the longitude.
      if (!box_holds(box, s.latitude, s.longitude)) continue;
      const double km = distance_km(lat, lon, s.latitude, s.longitude);
      here.push_back({w, *it, km, km / km_per_nm});
    }
    // The finds come by latitude; sorting by index restores the order of others. Because here
    // holds one file's finds, the order by file in found is kept.
    std::sort(here.begin(), here.end(),
              [](const side_effect& a, const side_effect& b) { return a.station < b.station; });
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}
