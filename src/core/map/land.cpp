#include "map/land.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

#include "map/land_data.inc"

// The data cuts no ring at 180 degrees: a step of more than half the world
// is the same step the short way. A ring that goes round a pole once is
// closed through that pole, so that copies of it 360 degrees apart tile.
void unwrap(std::vector<geo_point>& ring) {
  for (std::size_t i = 1; i < ring.size(); ++i) {
    double step = ring[i].lon - ring[i - 1].lon;
    if (step > 180.0) ring[i].lon -= 360.0 * std::ceil((step - 180.0) / 360.0);
    if (step < -180.0) ring[i].lon += 360.0 * std::ceil((-step - 180.0) / 360.0);
  }
  if (ring.size() > 2 && std::fabs(ring.back().lon - ring.front().lon) > 180.0) {
    double mean = 0.0;
    for (const geo_point& p : ring) mean += p.lat;
    double pole = mean < 0.0 ? -90.0 : 90.0;
    ring.push_back({ring.back().lon, pole});
    ring.push_back({ring.front().lon, pole});
  }
}

void extend(land_polygon& polygon, const std::vector<geo_point>& ring) {
  for (const geo_point& p : ring) {
    polygon.west = std::min(polygon.west, p.lon);
    polygon.east = std::max(polygon.east, p.lon);
    polygon.south = std::min(polygon.south, p.lat);
    polygon.north = std::max(polygon.north, p.lat);
  }
}

std::vector<land_polygon> read_table() {
  std::vector<land_polygon> polygons(land_polygon_count);
  std::size_t at = 0;
  for (land_polygon& polygon : polygons) {
    polygon.west = polygon.south = 1e9;
    polygon.east = polygon.north = -1e9;
    polygon.rings.resize(static_cast<std::size_t>(land_table[at++]));
    for (std::vector<geo_point>& ring : polygon.rings) {
      std::int32_t count = land_table[at++];
      std::int32_t x = 0, y = 0;
      ring.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        x += land_table[at++];
        y += land_table[at++];
        ring.push_back({x * land_lon_step + land_lon_origin, y * land_lat_step + land_lat_origin});
      }
      unwrap(ring);
      extend(polygon, ring);
    }
  }
  return polygons;
}

}  // namespace

const std::vector<land_polygon>& land_polygons() {
  static const std::vector<land_polygon> polygons = read_table();
  return polygons;
}
