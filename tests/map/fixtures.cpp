/*
 * Builds the three maps by hand, so that each station's place, kind and state is known to the
 * tests. station fills the common fields, box adds an area to it, and the builders then adjust
 * single items by index. The order of the items therefore matters: one inserted ahead of an
 * adjusted item moves the change to the wrong station. map_fixtures builds fresh copies on each
 * call.
 */
#include "fixtures.h"

#include <cstdio>

namespace {

// The name and file derive from ident, so "BPK" gives "BPK station" and "BPK.bgl".
map_item station(map_kind kind, map_state state, double lat, double lon, const char* ident,
                 const char* frequency) {
  map_item item;
  item.kind = kind;
  item.state = state;
  item.lat = lat;
  item.lon = lon;
  item.ident = ident;
  item.name = std::string(ident) + " station";
  item.frequency = frequency;
  item.file = std::string(ident) + ".bgl";
  return item;
}

// The corners come in the order south, west, north, east.
map_item box(map_state state, double lat, double lon, const char* ident, double s, double w,
             double n, double e) {
  map_item item = station(map_kind::deactivation, state, lat, lon, ident, "");
  item.has_box = true;
  item.south = s, item.west = w, item.north = n, item.east = e;
  return item;
}

map_fixture london_north_sea() {
  using k = map_kind;
  using s = map_state;
  map_fixture f;
  f.name = "london_north_sea";
  f.title = {"ourairports.csv <England & the North Sea>", "box 50N 2W to 56N 4E",
             "7 stations, 1 duplicate, 1 refused", "2026-12-31"};
  // The second DET lies just 0.002 degrees north and 0.005 east of the first, so the duplicate
  // almost covers it.
  f.items = {station(k::vor, s::normal, 51.88, -0.24, "BPK", "117.50"),
             station(k::ndb, s::normal, 51.75, 0.9, "DET", "338"),
             station(k::ndb, s::duplicate, 51.752, 0.905, "DET", "338"),
             station(k::ils, s::normal, 52.68, -1.30, "IEMW", "109.90"),
             box(s::side_effect, 52.5, 1.5, "OFF", 52.3, 1.2, 52.7, 1.8),
             station(k::vor, s::gone, 53.3, -1.5, "GON", "115.00"),
             station(k::vor, s::refused, 55.0, 3.0, "REF", "116.00")};
  // Index 3 is the ILS, the one station here given a course.
  f.items[3].course = 271.0;
  f.items[0].name = "Bo\xE9vington <&> \"x\" \x01 ok";  // a Windows-1252 byte, XML's specials
  map_item lost = station(k::ndb, s::refused, 0, 0, "NOPOS", "400");
  // The zeros are placeholders: with the flag cleared, the item must not show up at 0 north, 0
  // east.
  lost.has_position = false;
  f.items.push_back(lost);
  f.has_land_point = f.has_sea_point = true;
  f.land_lat = 51.5074, f.land_lon = -0.1278;  // London
  f.sea_lat = 54.5, f.sea_lon = 2.5;           // the North Sea
  return f;
}

map_fixture fiji_samoa() {
  using k = map_kind;
  using s = map_state;
  map_fixture f;
  f.name = "fiji_samoa_across_180";
  f.title = {"stations.csv", "all", "5 stations", "2026-12-31"};
  // The box TAV has its west edge at 179.4 and its east edge at -179.6: west is greater than east
  // because it crosses the line, and it is 1 degree wide.
  f.items = {station(k::vor, s::normal, -17.75, 177.45, "NN", "112.50"),
             station(k::ndb, s::normal, -13.83, -171.99, "FA", "320"),
             station(k::vor, s::duplicate, -21.24, -175.15, "TBU", "114.00"),
             station(k::ils, s::normal, -18.04, 178.56, "INS", "110.30"),
             box(s::normal, -16.69, 179.88, "TAV", -17.0, 179.4, -16.3, -179.6)};
  f.items[3].course = 20.0;
  f.has_land_point = f.has_sea_point = true;
  f.land_lat = -17.55, f.land_lon = 178.1;  // Viti Levu
  f.sea_lat = -19.3, f.sea_lon = -177.3;
  return f;
}

map_fixture crowd() {
  map_fixture f;
  f.name = "crowded_ruhr";
  f.title = {"crowd.csv", "all", "225 stations", "2026-12-31"};
  static char idents[225][8];
  // Lays out a grid of 15 by 15, where i / 15 is the row and i % 15 the column. The last, C224,
  // lands at 51.98 north, 7.48 east. Odd numbers are VORs and even ones NDBs, so both kinds
  // compete for label space.
  for (int i = 0; i < 225; ++i) {
    std::snprintf(idents[i], sizeof idents[i], "C%03d", i);
    map_kind kind = i % 2 ? map_kind::vor : map_kind::ndb;
    f.items.push_back(station(kind, map_state::normal, 51.0 + (i / 15) * 0.07,
                              6.5 + (i % 15) * 0.07, idents[i], i % 2 ? "113.25" : "415"));
  }
  f.has_land_point = true;
  f.land_lat = 50.93, f.land_lon = 6.96;  // Cologne, south of the crowd
  return f;
}

}  // namespace

std::vector<map_fixture> map_fixtures() { return {london_north_sea(), fiji_samoa(), crowd()}; }
