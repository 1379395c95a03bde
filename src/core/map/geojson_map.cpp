/*
 * Builds the GeoJSON document as one string: a station feature for each item, followed by its box
 * and its approach where it has them. The features of one item carry the same properties apart
 * from the part name, which tells the shapes apart. Item coordinates pass through normalised and
 * item texts through json_quoted on their way out.
 */
#include "map/geojson_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "map/map_text.h"
#include "map/map_view.h"

namespace {

struct lon_lat {
  double lon, lat;
};

lon_lat normalised(double lon, double lat) {
  double l = longitude_from(lon, 0.0);
  // longitude_from turns 180 into -180. A positive input gets its 180 back, or a box from 170 to
  // 180 would look as if its west lay above its east and be cut in two.
  if (l == -180.0 && lon > 0.0) l = 180.0;
  return {l, std::isfinite(lat) ? std::clamp(lat, -90.0, 90.0) : 0.0};
}

std::string number(double x, const char* format) {
  char buf[40];
  // JSON has no NaN or infinity, so 0 is written for them.
  std::snprintf(buf, sizeof buf, format, std::isfinite(x) ? x : 0.0);
  return buf;
}

std::string position(lon_lat p) {
  return "[" + number(p.lon, "%.6f") + "," + number(p.lat, "%.6f") + "]";
}

std::string positions(const std::vector<lon_lat>& points) {
  std::string out = "[";
  for (const lon_lat& p : points) out += (out.size() > 1 ? "," : "") + position(p);
  return out + "]";
}

// The box as one counter-clockwise ring, or two where it crosses 180°.
std::string box_geometry(const map_item& item) {
  lon_lat sw = normalised(item.west, item.south), ne = normalised(item.east, item.north);
  auto ring = [&](double w, double e) {
    // The south-west corner comes twice, since a GeoJSON ring must end on the point it starts
    // with.
    return "[" + positions({{w, sw.lat}, {e, sw.lat}, {e, ne.lat}, {w, ne.lat}, {w, sw.lat}}) + "]";
  };
  if (sw.lon <= ne.lon) {
    return "{\"type\":\"Polygon\",\"coordinates\":" + ring(sw.lon, ne.lon) + "}";
  }
  // West 170 and east -170 give the rings 170 to 180 and -180 to -170.
  return "{\"type\":\"MultiPolygon\",\"coordinates\":[" + ring(sw.lon, 180.0) + "," +
         ring(-180.0, ne.lon) + "]}";
}

// The point distance_nm from (lat, lon) on the great circle of bearing.
lon_lat destination(double lat, double lon, double bearing, double distance_nm) {
  // One nautical mile counts as a minute of arc, so 10 nm is a sixth of a degree.
  double d = radians(distance_nm / 60.0);  // the arc
  double f = radians(lat), b = radians(bearing);
  double f2 = std::asin(std::sin(f) * std::cos(d) + std::cos(f) * std::sin(d) * std::cos(b));
  double l2 = radians(lon) + std::atan2(std::sin(b) * std::sin(d) * std::cos(f),
                                        std::cos(d) - std::sin(f) * std::sin(f2));
  // l2 can run past 180 degrees here; normalised brings it back into range.
  return normalised(degrees(l2), degrees(f2));
}

// From ils_line_nm out on the reverse course to the localizer, cut at 180°.
std::string approach_geometry(const map_item& item) {
  lon_lat start = destination(item.lat, item.lon, item.course + 180.0, ils_line_nm);
  lon_lat end = normalised(item.lon, item.lat);
  if (std::fabs(end.lon - start.lon) <= 180.0) {
    return "{\"type\":\"LineString\",\"coordinates\":" + positions({start, end}) + "}";
  }
  // The cut's latitude is interpolated by the share of the way to the edge. From 179.9 to -179.9,
  // to_edge is 0.1 and across 0.2, so it lies halfway; the second line takes up at -180, the same
  // meridian.
  double edge = start.lon > 0 ? 180.0 : -180.0;
  double to_edge = edge - start.lon, across = longitude_from(end.lon, start.lon);
  double lat = start.lat + (end.lat - start.lat) * (to_edge / across);
  return "{\"type\":\"MultiLineString\",\"coordinates\":[" + positions({start, {edge, lat}}) + "," +
         positions({{-edge, lat}, end}) + "]}";
}

std::string properties(const map_item& item, const char* part) {
  std::string out = "{\"part\":" + json_quoted(part);
  out += ",\"ident\":" + json_quoted(item.ident) + ",\"name\":" + json_quoted(item.name);
  out += ",\"kind\":" + json_quoted(map_kind_text(item.kind));
  out += ",\"frequency\":" + json_quoted(item.frequency);
  // Null rather than 0, because 0 is a real variation.
  out += ",\"magvar\":" + (item.has_magvar ? number(item.magvar, "%.6g") : std::string("null"));
  out += ",\"magvar_source\":" + json_quoted(item.magvar_source);
  out += ",\"file\":" + json_quoted(item.file);
  out += ",\"state\":" + json_quoted(map_state_text(item.state));
  out += ",\"note\":" + json_quoted(item.note);
  if (item.kind == map_kind::ils) out += ",\"course\":" + number(item.course, "%.6g");
  return out + "}";
}

void append_feature(std::string& out, const std::string& geometry, const std::string& props) {
  // The text ends in [ before the first feature and in } after one, which shows whether a comma is
  // due.
  if (out.back() == '}') out += ",";
  out += "\n{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":" + props + "}";
}

}  // namespace

std::string map_geojson(const map_title& title, const std::vector<map_item>& items) {
  std::string out =
      "{\"type\":\"FeatureCollection\",\"title\":{\"inputs\":" + json_quoted(title.inputs) +
      ",\"selection\":" + json_quoted(title.selection) +
      ",\"counts\":" + json_quoted(title.counts) + ",\"date\":" + json_quoted(title.date) +
      "},\"features\":[";
  for (const map_item& item : items) {
    std::string point = "null";
    if (item.has_position) {
      point =
          "{\"type\":\"Point\",\"coordinates\":" + position(normalised(item.lon, item.lat)) + "}";
    }
    append_feature(out, point, properties(item, "station"));
    // Without a position the item keeps its station feature, with null geometry, but gets neither
    // box nor approach.
    if (!item.has_position) continue;
    if (item.has_box) append_feature(out, box_geometry(item), properties(item, "box"));
    if (item.kind == map_kind::ils) {
      append_feature(out, approach_geometry(item), properties(item, "approach"));
    }
  }
  return out + "\n]}\n";
}
