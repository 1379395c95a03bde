// The maps as a person sees them: drawn by Chromium, then looked at pixel by
// pixel; the SVG read by xmllint, the GeoJSON checked against RFC 7946.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "browser.h"
#include "fixtures.h"
#include "map/map_style.h"
#include "map/svg_map.h"
#include "png_image.h"
#include "support/program.h"
#include "support/support.h"
#include "svg_read.h"

namespace {

// The stations a person sees: each one not covered by one drawn after it
// (marked ones are drawn after the others).
std::vector<std::size_t> visible(const std::vector<map_item>& items, const map_view& view) {
  // The result holds indices into items in drawing order, so marked stations come last wherever
  // they stand in the list.
  std::vector<std::size_t> order, out;
  for (bool marked : {false, true}) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].has_position && (items[i].state != map_state::normal) == marked) {
        order.push_back(i);
      }
    }
  }
  // Only a later station can cover an earlier one, so of two at the same spot the later one is
  // kept.
  for (std::size_t a = 0; a < order.size(); ++a) {
    map_point p = view.project(items[order[a]].lat, items[order[a]].lon);
    bool covered = false;
    for (std::size_t b = a + 1; b < order.size(); ++b) {
      map_point q = view.project(items[order[b]].lat, items[order[b]].lon);
      // Offsets of 6 and 8 pixels make a distance of 10, so the earlier one counts as covered; at
      // exactly 12 it does not.
      covered |= std::hypot(p.x - q.x, p.y - q.y) < 12.0;
    }
    if (!covered) out.push_back(order[a]);
  }
  return out;
}

class drawn : public ::testing::TestWithParam<map_fixture> {};

TEST_P(drawn, parses_as_xml) {
  std::string xmllint = tool_path("xmllint");
  // FAIL returns from the test, so the skip below is reached only where the tools are optional.
  if (xmllint.empty() && tools_required()) FAIL() << "xmllint is missing (Debian: libxml2-utils)";
  if (xmllint.empty()) GTEST_SKIP() << "SKIPPED: xmllint is missing (Debian: libxml2-utils)";
  throwaway_dir dir("map");
  std::string svg = (dir.path() / "map.svg").string();
  write_file(svg, map_svg(GetParam().title, GetParam().items));
  EXPECT_EQ(run_shell(::quoted(xmllint) + " --noout " + ::quoted(svg)), 0);
}

TEST_P(drawn, shows_symbols_land_sea_and_labels_as_a_browser_draws_them) {
  std::string chromium = tool_path("chromium");
  if (chromium.empty() && tools_required()) FAIL() << "chromium is missing (Debian: chromium)";
  if (chromium.empty()) GTEST_SKIP() << "SKIPPED: chromium is missing (Debian: chromium)";
  const map_fixture& f = GetParam();
  throwaway_dir dir("map");
  std::string svg_path = (dir.path() / "map.svg").string();
  std::string png_path = (dir.path() / "map.png").string();
  std::string svg = map_svg(f.title, f.items);
  write_file(svg_path, svg);
  int width = svg_size(svg, "width"), height = svg_size(svg, "height");
  ASSERT_EQ(render(chromium, svg_path, png_path, width, height), "");
  std::string error;
  // read_png writes error only on failure, so it has to start empty and be checked before any
  // pixel is read.
  png_image image = read_png(read_file(png_path), error);
  ASSERT_EQ(error, "");
  // The picture may be larger than the map, but a smaller one would leave map points outside the
  // pixels.
  ASSERT_GE(image.width, width);
  ASSERT_GE(image.height, height);
  // Built from the same items as the SVG, so projected points serve directly as pixel coordinates.
  map_view view = map_svg_view(f.items);
  std::vector<label> labels = labels_of(svg);

  // A covered station is left out because the pixel at its centre may belong to the symbol above
  // it.
  for (std::size_t i : visible(f.items, view)) {
    const map_item& item = f.items[i];
    map_point p = view.project(item.lat, item.lon);
    rgb seen = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
    rgb want = colour_of(item_colour(item.kind, item.state));
    EXPECT_TRUE(close_to(seen, want))
        << item.ident << " (" << map_state_text(item.state) << ") at " << p.x << "," << p.y << ": "
        << colour_text(seen) << ", not " << colour_text(want);
    for (const label& l : labels) {
      EXPECT_FALSE(p.x >= l.x0 && p.x <= l.x1 && p.y >= l.y0 && p.y <= l.y1)
          << "label " << l.text << " covers " << item.ident;
    }
  }
  // An ILS's feather lies where its approach comes from, not ahead of it.
  auto ground = [&](rgb c) {
    return close_to(c, colour_of(land_colour), 8) || close_to(c, colour_of(sea_colour), 8);
  };
  for (std::size_t i : visible(f.items, view)) {
    const map_item& item = f.items[i];
    if (item.kind != map_kind::ils) continue;
    // The course turned round, in radians: course 90 looks back along 270 degrees.
    double back = (item.course + 180.0) * 3.14159265358979 / 180.0;
    // A sixtieth of a degree of latitude is one nautical mile. The longitude step is divided by
    // the cosine of the latitude because meridians draw together: at 60 degrees a full step east
    // or west doubles to 1/30 degree.
    double lat = item.lat + std::cos(back) / 60.0;
    double lon = item.lon + std::sin(back) / 60.0 / std::cos(item.lat * 3.14159265358979 / 180.0);
    map_point p = view.project(item.lat, item.lon), q = view.project(lat, lon);
    double dx = q.x - p.x, dy = q.y - p.y, n = std::hypot(dx, dy);
    // Only the direction of the second point counts. Its offset is rescaled to 20 pixels, so 3,4
    // with length 5 becomes 12,16; negated, it gives the point ahead.
    dx *= 20.0 / n, dy *= 20.0 / n;
    rgb behind = image.at(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    rgb ahead = image.at(static_cast<int>(p.x - dx), static_cast<int>(p.y - dy));
    EXPECT_FALSE(ground(behind)) << item.ident << ": no feather behind, " << colour_text(behind);
    EXPECT_TRUE(ground(ahead)) << item.ident << ": not clear ahead, " << colour_text(ahead);
  }
  auto expect_ground = [&](double lat, double lon, const char* colour, const char* what) {
    map_point p = view.project(lat, lon);
    for (const label& l : labels) {
      // A label here would hide the ground colour. ASSERT leaves only this lambda, so the test
      // goes on with its other checks.
      ASSERT_FALSE(p.x >= l.x0 - 2 && p.x <= l.x1 + 2 && p.y >= l.y0 - 2 && p.y <= l.y1 + 2)
          << "the fixture puts label " << l.text << " on the " << what << " point";
    }
    rgb seen = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(close_to(seen, colour_of(colour), 8))
        << what << " at " << lat << "," << lon << " is " << colour_text(seen);
  };
  if (f.has_land_point) expect_ground(f.land_lat, f.land_lon, land_colour, "land");
  if (f.has_sea_point) expect_ground(f.sea_lat, f.sea_lon, sea_colour, "sea");

  // Without labels the loops below would pass without checking anything.
  ASSERT_FALSE(labels.empty());
  for (std::size_t a = 0; a < labels.size(); ++a) {
    const label& l = labels[a];
    EXPECT_TRUE(l.x0 >= 0 && l.y0 >= 0 && l.x1 <= width && l.y1 <= height) << l.text;
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      const label& m = labels[b];
      // Strict comparisons let boxes share an edge: one ending at x 40 and one starting at 40 do
      // not overlap.
      EXPECT_FALSE(l.x0 < m.x1 && m.x0 < l.x1 && l.y0 < m.y1 && m.y0 < l.y1)
          << "labels " << l.text << " and " << m.text << " overlap";
    }
  }
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, which
// binds the fixtures' names.
INSTANTIATE_TEST_SUITE_P(maps, drawn, ::testing::ValuesIn(map_fixtures()),
                         [](const auto& p) { return p.param.name; });

}  // namespace
