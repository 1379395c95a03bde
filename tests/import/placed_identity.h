// A station's identity at a position, for the importer's tests of who is
// one station and what a file's box switches off.
#pragma once

#include <string>

#include "import/identity.h"

inline station_identity at(row_kind k, const std::string& ident, double lat, double lon,
                           const std::string& airport = "", const std::string& runway = "") {
  station_identity w;
  w.kind = k;
  w.ident = ident;
  w.airport = airport;
  w.runway = runway;
  w.placed = true;
  w.latitude = lat;
  w.longitude = lon;
  return w;
}
