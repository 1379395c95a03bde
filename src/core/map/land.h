// The land of the maps: Natural Earth's 1:50m land polygons, kept in the
// source (land_data.inc, made by scripts/make-land-data).
#pragma once

#include <vector>

struct geo_point {
  double lon = 0.0, lat = 0.0;
};

struct land_polygon {
  std::vector<std::vector<geo_point>> rings;  // the outline, then its holes
  double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
};

// Read from the table once, on first use.
const std::vector<land_polygon>& land_polygons();
