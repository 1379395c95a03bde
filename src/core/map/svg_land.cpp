// The land and the sea of the view, and its graticule.
#include <cmath>
#include <cstdio>

#include "map/clip.h"
#include "map/land.h"
#include "map/map_style.h"
#include "map/map_text.h"
#include "map/svg_parts.h"

namespace {

void append_ring(std::string& out, const std::vector<map_point>& ring) {
  // Fewer than three points enclose no area; a ring wholly outside the map arrives here empty.
  if (ring.size() < 3) return;
  char op = 'M';
  // Far off the image, so that the first point passes the distance test.
  map_point last{-1e9, -1e9};
  for (const map_point& p : ring) {
    // Points closer than half a pixel to the one before draw nothing new.
    if (std::fabs(p.x - last.x) < 0.5 && std::fabs(p.y - last.y) < 0.5) continue;
    out += op;
    append_number(out, p.x);
    out += ' ';
    append_number(out, p.y);
    op = 'L';
    // The last point written, not the last one seen: small steps add up until they reach half a
    // pixel, so a slow curve is not lost.
    last = p;
  }
  out += 'Z';
}

// One polygon drawn shifted by shift degrees of longitude, cut to the map.
void append_polygon(std::string& out, const map_view& view, const land_polygon& polygon,
                    double shift) {
  // Two pixels larger than the map on each side, so the outline that runs along a cut lies outside
  // it.
  clip_rect rect{view.left - 2, view.top - 2, view.left + view.width + 2,
                 view.top + view.height + 2};
  std::vector<map_point> points;
  for (const std::vector<geo_point>& ring : polygon.rings) {
    points.clear();
    for (const geo_point& g : ring) {
      // project would wrap each point by itself and tear a ring that passes the meridian opposite
      // mid_lon; the relative form keeps its points together.
      points.push_back(view.project_relative(g.lat, g.lon + shift - view.mid_lon));
    }
    append_ring(out, clip_ring(points, rect));
  }
}

// Degrees as the graticule labels them: "50°N", "0°30'E", "180°".
std::string degree_text(double value, bool latitude) {
  double a = std::fabs(value);
  // The small addend keeps 2.9999999999 from being floored to 2.
  long whole = static_cast<long>(std::floor(a + 1e-9));
  long minutes = static_cast<long>(std::lround((a - static_cast<double>(whole)) * 60.0));
  // 0.9999 degrees rounds to 60 minutes, which is carried to give 1°.
  if (minutes == 60) ++whole, minutes = 0;
  char buf[32];
  if (minutes)
    std::snprintf(buf, sizeof buf, "%ld\xC2\xB0%02ld'", whole, minutes);
  else
    std::snprintf(buf, sizeof buf, "%ld\xC2\xB0", whole);
  std::string text = buf;
  // The equator, the zero meridian and 180 degrees belong to neither side and get no letter.
  if (a < 1e-9 || (!latitude && std::fabs(a - 180.0) < 1e-9)) return text;
  return text + (latitude ? (value > 0 ? "N" : "S") : (value > 0 ? "E" : "W"));
}

double graticule_step(const map_view& view) {
  double span = std::max(view.east - view.west, view.north - view.south);
  const double steps[] = {0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 45};
  // The steps grow, so the first to fit is the finest with at most nine intervals over the longer
  // span: a span of 20 passes over 2, which gives 10, and takes 5.
  for (double step : steps) {
    if (span / step <= 9.0) return step;
  }
  return 45.0;
}

// Records the label's box in taken without testing it for collisions, so graticule labels are
// placed regardless and later callers can keep clear of them. textLength holds the text to 6
// pixels a character, which makes the box true in whatever font is used.
void append_label(std::string& out, box_grid& taken, double x, double y, const std::string& text) {
  double w = static_cast<double>(character_count(text)) * 6.0;
  taken.add({x - 1, y - 9, x + w + 1, y + 3});
  out += "<text class=\"glbl\" x=\"";
  append_number(out, x);
  out += "\" y=\"";
  append_number(out, y);
  out += "\" textLength=\"";
  append_number(out, w);
  out += "\" lengthAdjust=\"spacingAndGlyphs\">" + text + "</text>";
}

}  // namespace

void append_number(std::string& out, double x) {
  char buf[32];
  double r = std::round(x * 10.0) / 10.0;
  // Clears the sign of a negative zero, which -0.04 rounds to and which would print as -0, and
  // writes 0 for NaN or infinity.
  if (r == 0.0 || !std::isfinite(r)) r = 0.0;
  int n = std::snprintf(buf, sizeof buf, "%.1f", r);
  // Drops a trailing .0 to keep the paths short: 12.04 becomes 12, while 12.06 becomes 12.1.
  if (n > 2 && buf[n - 1] == '0' && buf[n - 2] == '.') n -= 2;
  out.append(buf, static_cast<std::size_t>(n));
}

void append_land(std::string& out, const map_view& view) {
  out += "<rect x=\"0\" y=\"";
  append_number(out, view.top);
  out += "\" width=\"";
  append_number(out, view.width);
  out += "\" height=\"";
  append_number(out, view.height);
  // With evenodd, holes stay unfilled whichever way their rings turn.
  out += "\" fill=\"" + std::string(sea_colour) + "\"/>\n<path fill=\"" + land_colour +
         "\" fill-rule=\"evenodd\" stroke=\"#8c7a50\" stroke-width=\"0.6\" d=\"";
  double west = view.mid_lon + view.west, east = view.mid_lon + view.east;
  for (const land_polygon& polygon : land_polygons()) {
    // The view's limits can lie beyond 180 degrees, so each polygon is tried one turn either way.
    // In a view from -190 to -170, land at 175 shows as -185.
    for (double shift : {-360.0, 0.0, 360.0}) {
      if (polygon.west + shift > east || polygon.east + shift < west) continue;
      if (polygon.south > view.north || polygon.north < view.south) continue;
      append_polygon(out, view, polygon, shift);
    }
  }
  out += "\"/>\n";
}

void append_graticule(std::string& out, const map_view& view, box_grid& taken) {
  double step = graticule_step(view);
  std::string lines, labels;
  double x1 = view.left + view.width, y1 = view.top + view.height;
  // Starts at the first multiple of step inside the view: south 47.3 with step 2 gives 48.
  for (double lat = std::ceil(view.south / step) * step; lat <= view.north; lat += step) {
    double y = view.project_relative(lat, view.west).y;
    lines += "M0 ";
    append_number(lines, y);
    lines += 'H';
    append_number(lines, x1);
    // The label's box reaches 12 pixels above its line, so a line close to the top goes without
    // one.
    if (y > view.top + 14)
      append_label(labels, taken, view.left + 3, y - 3, degree_text(lat, true));
  }
  double west = view.mid_lon + view.west;
  for (double lon = std::ceil(west / step) * step; lon <= view.mid_lon + view.east; lon += step) {
    double x = view.project_relative(view.south, lon - view.mid_lon).x;
    lines += 'M';
    append_number(lines, x);
    lines += ' ';
    append_number(lines, view.top);
    lines += 'V';
    append_number(lines, y1);
    // Keeps these labels away from the corners, on the left from the column of latitude labels.
    if (x > view.left + 40 && x < x1 - 40) {
      // lon may have run past 180, so it is wrapped for the text: 190 reads 170°W.
      append_label(labels, taken, x + 3, y1 - 4, degree_text(longitude_from(lon, 0.0), false));
    }
  }
  out += "<path fill=\"none\" stroke=\"#5a7090\" stroke-opacity=\"0.5\" stroke-width=\"0.6\" d=\"" +
         lines + "\"/>\n<g>" + labels + "</g>\n";
}
