// The maps the tests draw: a region with every kind and state, a region
// across 180 degrees, and a crowd whose labels must be thinned.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "map/map_items.h"

struct map_fixture {
  std::string name;
  map_title title;
  std::vector<map_item> items;
  bool has_land_point = false, has_sea_point = false;
  double land_lat = 0, land_lon = 0, sea_lat = 0, sea_lon = 0;
};

std::vector<map_fixture> map_fixtures();

// Its name, where a test names its parameter.
inline void PrintTo(const map_fixture& f, std::ostream* os) { *os << f.name; }
