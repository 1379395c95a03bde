/*
 * Checks the shape of GeoJSON geometries, from single positions up to whole polygons, and reports
 * faults as test failures. check_geometry picks the check by type and hands the type back for the
 * caller to compare.
 */
#include "geojson_check.h"

#include <gtest/gtest.h>

#include <cmath>

using json = nlohmann::json;

void check_position(const json& p) {
  ASSERT_TRUE(p.is_array() && p.size() == 2) << p;
  double lon = p[0].get<double>(), lat = p[1].get<double>();
  EXPECT_TRUE(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90) << p;
}

// Adds up the shoelace terms, twice the signed area: the unit square walked counter-clockwise
// gives 2, clockwise -2.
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
    // Neighbours at 179 and -179 differ by 358, which marks a line that should have been split at
    // the date line.
    EXPECT_LE(std::fabs(line[i][0].get<double>() - line[i + 1][0].get<double>()), 180.0)
        << "crosses 180 degrees uncut: " << line;
  }
}

// A type without a check here is returned unexamined.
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
