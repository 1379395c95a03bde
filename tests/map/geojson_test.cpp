// The GeoJSON of the maps' fixtures, checked as RFC 7946 asks: positions
// lon, lat in range, polygons closed and counter-clockwise, 180 degrees
// crossed by a cut.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "geojson_check.h"
#include "map/geojson_map.h"

namespace {

using json = nlohmann::json;

class geojson : public ::testing::TestWithParam<map_fixture> {};

TEST_P(geojson, is_rfc_7946_with_a_point_per_station_a_box_polygon_and_an_ils_line) {
  const map_fixture& f = GetParam();
  json doc = json::parse(map_geojson(f.title, f.items));
  ASSERT_EQ(doc.at("type"), "FeatureCollection");
  std::map<std::string, int> types;
  for (const json& feature : doc.at("features")) {
    ASSERT_EQ(feature.at("type"), "Feature");
    // A feature without a geometry counts under "null", so it does not disturb the counts of
    // points, polygons and lines compared below.
    ++types[check_geometry(feature.at("geometry"))];
    for (const char* key : {"ident", "name", "kind", "frequency", "magvar", "magvar_source", "file",
                            "state", "note"}) {
      EXPECT_TRUE(feature.at("properties").contains(key)) << key;
    }
  }
  int stations = 0, boxes = 0, ils = 0;
  for (const map_item& item : f.items) {
    // Each bool adds 0 or 1. A box or an approach line is expected where the item has a position
    // as well.
    stations += item.has_position;
    boxes += item.has_position && item.has_box;
    ils += item.has_position && item.kind == map_kind::ils;
  }
  EXPECT_EQ(types["Point"], stations);
  // A shape cut at 180 degrees comes in its Multi form but is still one feature, so both forms
  // together make up the count.
  EXPECT_EQ(types["Polygon"] + types["MultiPolygon"], boxes);
  EXPECT_EQ(types["LineString"] + types["MultiLineString"], ils);
  if (f.name == "fiji_samoa_across_180") {
    EXPECT_EQ(types["MultiPolygon"], 1);
  }
}

// The fixture's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(maps, geojson, ::testing::ValuesIn(map_fixtures()),
                         [](const auto& p) { return p.param.name; });

TEST(geojson_line, an_approach_crossing_180_degrees_is_cut_there) {
  map_item item;
  item.kind = map_kind::ils;
  item.lat = -16.0, item.lon = 179.95, item.course = 270.0;  // from the east, across 180
  json doc = json::parse(map_geojson({}, {item}));
  // The item has no box, so the approach line follows its point directly, as feature 1.
  const json& g = doc["features"][1]["geometry"];
  ASSERT_EQ(g.at("type"), "MultiLineString");
  check_geometry(g);
  // The line starts at its far end, east of 180 where longitudes are negative, and runs west
  // towards the station at 179.95: the first piece ends at -180 and the second goes on from 180.
  EXPECT_EQ(g["coordinates"][0].back()[0].get<double>(), -180.0);
  EXPECT_EQ(g["coordinates"][1].front()[0].get<double>(), 180.0);
}

}  // namespace
