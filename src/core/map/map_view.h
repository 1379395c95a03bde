// The part of the earth a map shows and where a place lands on it.
//
// Equirectangular projection scaled by the cosine of the view's middle
// latitude: north is up on every meridian (no north arrow needed), and the
// shapes of a region keep their proportions near that latitude. A view may
// cross 180 degrees: longitudes are counted from the view's middle one.
#pragma once

#include <vector>

#include "map/map_items.h"

struct map_point {
  double x = 0.0, y = 0.0;
};

struct map_view {
  double mid_lon = 0.0;              // the middle meridian
  double west = 0.0, east = 0.0;     // degrees from mid_lon
  double south = 0.0, north = 0.0;   // degrees
  double x_scale = 1.0;              // cosine of the middle latitude
  double pixels_per_degree = 1.0;    // of latitude
  double left = 0.0, top = 0.0;      // the map's corner in the image
  double width = 0.0, height = 0.0;  // of the map, pixels

  // Where (lat, lon) is drawn; lon is taken from mid_lon the short way.
  map_point project(double lat, double lon) const;
  // The same for a longitude already counted from mid_lon (no wrapping).
  map_point project_relative(double lat, double relative_lon) const;
  // Nautical miles per pixel, east-west at the middle latitude and north-south.
  double nm_per_pixel() const;
};

// Angles for the maps' trigonometry, with pi to the double's precision (the
// scenery values keep their own rounded Pi).
inline constexpr double map_pi = 3.14159265358979323846;
inline double radians(double degrees) { return degrees * map_pi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / map_pi; }

// The longitude lon - from in -180 (inclusive) to 180 (exclusive).
double longitude_from(double lon, double from);

// The view that fits the positioned items (and their boxes) with a margin,
// at most 1200 by 900 pixels and at least 640 by 400, its corner at (left,
// top). Items whose position is not a finite number are left out.
map_view fit_view(const std::vector<map_item>& items, double left, double top);
