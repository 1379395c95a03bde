// The GeoJSON of the maps' fixtures, checked as RFC 7946 asks: positions
// lon, lat in range, polygons closed and counter-clockwise, 180 degrees
// crossed by a cut.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "map/geojson_map.h"

namespace {

using json = nlohmann::json;

void check_position(const json& p) {
  ASSERT_TRUE(p.is_array() && p.size() == 2) << p;
  double lon = p[0].get<double>(), lat = p[1].get<double>();
  EXPECT_TRUE(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90) << p;
}

void check_ring(const json& ring) {
  ASSERT_GE(ring.size(), 4u);
  EXPECT_EQ(ring.front(), ring.back()) << "not closed: " << ring;
  double area = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    check_position(ring[i]);
    area += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
            ring[i + 1][0].get<double>() * ring[i][1].get<double>();
  }
  EXPECT_GT(area, 0) << "not counter-clockwise: " << ring;
}

void check_line(const json& line) {
  ASSERT_GE(line.size(), 2u);
  for (const json& p : line) check_position(p);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    EXPECT_LE(std::fabs(line[i][0].get<double>() - line[i + 1][0].get<double>()), 180.0)
        << "crosses 180 degrees uncut: " << line;
  }
}

// The geometry's type, after checking its coordinates.
std::string check_geometry(const json& g) {
  if (g.is_null()) return "null";
  std::string type = g.at("type");
  const json& c = g.at("coordinates");
  if (type == "Point") check_position(c);
  if (type == "LineString") check_line(c);
  if (type == "MultiLineString")
    for (const json& l : c) check_line(l);
  if (type == "Polygon")
    for (const json& r : c) check_ring(r);
  if (type == "MultiPolygon")
    for (const json& p : c)
      for (const json& r : p) check_ring(r);
  return type;
}

class geojson : public ::testing::TestWithParam<map_fixture> {};

TEST_P(geojson, is_rfc_7946_with_a_point_per_station_a_box_polygon_and_an_ils_line) {
  const map_fixture& f = GetParam();
  json doc = json::parse(map_geojson(f.title, f.items));
  ASSERT_EQ(doc.at("type"), "FeatureCollection");
  std::map<std::string, int> types;
  for (const json& feature : doc.at("features")) {
    ASSERT_EQ(feature.at("type"), "Feature");
    ++types[check_geometry(feature.at("geometry"))];
    for (const char* key : {"ident", "name", "kind", "frequency", "magvar", "magvar_source", "file",
                            "state", "note"}) {
      EXPECT_TRUE(feature.at("properties").contains(key)) << key;
    }
  }
  int stations = 0, boxes = 0, ils = 0;
  for (const map_item& item : f.items) {
    stations += item.has_position;
    boxes += item.has_position && item.has_box;
    ils += item.has_position && item.kind == map_kind::ils;
  }
  EXPECT_EQ(types["Point"], stations);
  EXPECT_EQ(types["Polygon"] + types["MultiPolygon"], boxes);
  EXPECT_EQ(types["LineString"] + types["MultiLineString"], ils);
  if (f.name == "fiji_samoa_across_180") {
    EXPECT_EQ(types["MultiPolygon"], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(maps, geojson, ::testing::ValuesIn(map_fixtures()),
                         [](const auto& p) { return p.param.name; });

TEST(geojson_line, an_approach_crossing_180_degrees_is_cut_there) {
  map_item item;
  item.kind = map_kind::ils;
  item.lat = -16.0, item.lon = 179.95, item.course = 270.0;  // from the east, across 180
  json doc = json::parse(map_geojson({}, {item}));
  const json& g = doc["features"][1]["geometry"];
  ASSERT_EQ(g.at("type"), "MultiLineString");
  check_geometry(g);
  EXPECT_EQ(g["coordinates"][0].back()[0].get<double>(), -180.0);
  EXPECT_EQ(g["coordinates"][1].front()[0].get<double>(), 180.0);
}

}  // namespace
