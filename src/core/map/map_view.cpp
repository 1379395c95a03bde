/*
 * Chooses the part of the earth that holds the items and turns positions into pixels. fit_view
 * gathers the coordinates, finds the arc of longitudes and the range of latitudes, pads both, sets
 * the scale and then widens a small view; the projection works from the resulting fields.
 * Longitudes in a view are offsets from mid_lon, so west stays below east across 180 degrees.
 */
#include "map/map_view.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double max_width = 1200.0, max_height = 900.0;
constexpr double min_width = 640.0, min_height = 400.0;
constexpr double lat_limit = 89.5;

struct geo_box {
  double mid_lon = 0.0, west = 0.0, east = 0.0, south = 0.0, north = 0.0;
};

// All the longitudes and latitudes the map must show.
void collect(const std::vector<map_item>& items, std::vector<double>& lons,
             std::vector<double>& lats) {
  for (const map_item& item : items) {
    if (!item.has_position || !std::isfinite(item.lat) || !std::isfinite(item.lon)) continue;
    lons.push_back(longitude_from(item.lon, 0.0));
    lats.push_back(item.lat);
    // One sum tests four values, as a NaN or an infinity among them makes it non-finite.
    if (item.has_box && std::isfinite(item.south + item.west + item.north + item.east)) {
      lons.push_back(longitude_from(item.west, 0.0));
      lons.push_back(longitude_from(item.east, 0.0));
      lats.push_back(item.south);
      lats.push_back(item.north);
    }
  }
}

// The shortest arc of longitudes holding them all: the circle less its
// widest gap between two neighbours.
void fit_longitudes(std::vector<double> lons, geo_box& box) {
  // Needs at least one longitude. The first gap is the one from the last value round to the first.
  // With -170, 170 and 175 the widest gap is 340, from -170 to 170, so the arc starts at 170,
  // spans 20 and has its middle at 180, stored as -180.
  std::sort(lons.begin(), lons.end());
  double gap = lons.front() + 360.0 - lons.back();
  double start = lons.front();
  for (std::size_t i = 1; i < lons.size(); ++i) {
    if (lons[i] - lons[i - 1] > gap) {
      gap = lons[i] - lons[i - 1];
      start = lons[i];
    }
  }
  double span = 360.0 - gap;
  box.mid_lon = longitude_from(start + span / 2.0, 0.0);
  box.west = -span / 2.0;
  box.east = span / 2.0;
}

// Widens [lo, hi] by a margin, to at least min_span, within [floor, ceiling].
void pad(double& lo, double& hi, double min_span, double floor, double ceiling) {
  double margin = std::max((hi - lo) * 0.08, 0.2);
  lo -= margin;
  hi += margin;
  if (hi - lo < min_span) {
    double grow = (min_span - (hi - lo)) / 2.0;
    lo -= grow;
    hi += grow;
  }
  // What a bound cuts off is added at the other end: with a floor of -89.5, -90.5 to -88 becomes
  // -89.5 to -87.
  if (lo < floor) hi = std::min(ceiling, hi + (floor - lo)), lo = floor;
  if (hi > ceiling) lo = std::max(floor, lo - (hi - ceiling)), hi = ceiling;
}

}  // namespace

double longitude_from(double lon, double from) {
  double d = std::fmod(lon - from, 360.0);
  if (!std::isfinite(d)) return 0.0;
  // fmod leaves d within one turn of zero, so a single correction is enough.
  if (d < -180.0) d += 360.0;
  if (d >= 180.0) d -= 360.0;
  return d;
}

map_point map_view::project(double lat, double lon) const {
  return project_relative(lat, longitude_from(lon, mid_lon));
}

map_point map_view::project_relative(double lat, double relative_lon) const {
  // Image y grows downwards, so latitude is measured from the north edge.
  return {left + (relative_lon - west) * x_scale * pixels_per_degree,
          top + (north - lat) * pixels_per_degree};
}

double map_view::nm_per_pixel() const { return 60.0 / pixels_per_degree; }

map_view fit_view(const std::vector<map_item>& items, double left, double top) {
  std::vector<double> lons, lats;
  collect(items, lons, lats);
  geo_box box;
  if (lons.empty()) {
    box = {0.0, -180.0, 180.0, -lat_limit, lat_limit};
  } else {
    fit_longitudes(lons, box);
    auto [lo, hi] = std::minmax_element(lats.begin(), lats.end());
    box.south = std::max(*lo, -lat_limit);
    box.north = std::min(*hi, lat_limit);
  }
  pad(box.south, box.north, 0.5, -lat_limit, lat_limit);
  map_view v;
  v.mid_lon = box.mid_lon;
  // Taken from the padded latitudes, hence after the first pad. The least value of 0.05 keeps the
  // divisions by x_scale from growing huge near a pole.
  v.x_scale = std::max(std::cos(radians((box.south + box.north) / 2.0)), 0.05);
  pad(box.west, box.east, 0.5 / v.x_scale, -180.0, 180.0);
  double w = (box.east - box.west) * v.x_scale, h = box.north - box.south;
  // The tighter limit decides: w and h of 10 allow 120 and 90, so the map becomes 900 by 900
  // pixels.
  v.pixels_per_degree = std::min(max_width / w, max_height / h);
  // A view narrower or lower than the least size shows more around it.
  double want_w = std::max(w * v.pixels_per_degree, min_width) / v.pixels_per_degree;
  double want_h = std::max(h * v.pixels_per_degree, min_height) / v.pixels_per_degree;
  // Half of the extra goes to each side; dividing by x_scale turns width back into degrees of
  // longitude.
  double grow_lon = (want_w - w) / v.x_scale / 2.0, grow_lat = (want_h - h) / 2.0;
  box.west = std::max(box.west - grow_lon, -180.0);
  box.east = std::min(box.east + grow_lon, 180.0);
  box.south = std::max(box.south - grow_lat, -90.0);
  box.north = std::min(box.north + grow_lat, 90.0);
  v.west = box.west;
  v.east = box.east;
  v.south = box.south;
  v.north = box.north;
  v.left = left;
  v.top = top;
  v.width = (v.east - v.west) * v.x_scale * v.pixels_per_degree;
  v.height = (v.north - v.south) * v.pixels_per_degree;
  return v;
}
