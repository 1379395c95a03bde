// What the SVG holds, read without a browser: tooltips, thinning, safe text,
// and the view across 180 degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"
#include "map/map_text.h"
#include "map/svg_map.h"
#include "support/support.h"

namespace {

// Returns a copy, as the list lives only for the loop. An unknown name gives an empty fixture, not
// a failure.
map_fixture fixture(const std::string& name) {
  for (map_fixture& f : map_fixtures()) {
    if (f.name == name) return f;
  }
  return {};
}

TEST(map_svg, every_station_has_its_tooltip_even_where_its_label_is_thinned_away) {
  map_fixture f = fixture("crowded_ruhr");
  std::string svg = map_svg(f.title, f.items);
  std::size_t labels = occurrences(svg, "<text class=\"lbl\"");
  EXPECT_GT(labels, 20u);
  // Fewer labels than stations proves that some were thinned away; the loop then wants exactly one
  // tooltip for each station, labelled or not.
  EXPECT_LT(labels, f.items.size());
  for (const map_item& item : f.items) {
    EXPECT_EQ(occurrences(svg, "<title>" + item.ident + " " + item.name + "\n"), 1u) << item.ident;
  }
}

TEST(map_svg, text_from_the_rows_is_escaped_and_bytes_not_utf8_are_replaced) {
  map_fixture f = fixture("london_north_sea");
  std::string svg = map_svg(f.title, f.items);
  // The fixture's lone byte E9 and its control byte 01 each turn into U+FFFD, written EF BF BD.
  EXPECT_NE(svg.find("Bo\xEF\xBF\xBDvington &lt;&amp;&gt; &quot;x&quot; \xEF\xBF\xBD ok"),
            std::string::npos);
  EXPECT_NE(svg.find("ourairports.csv &lt;England &amp; the North Sea&gt;"), std::string::npos);
  EXPECT_EQ(svg.find('\x01'), std::string::npos);
  EXPECT_EQ(svg.find("NOPOS"), std::string::npos);  // a refused row with no position
}

TEST(map_text, well_formed_text_replaces_what_xml_and_utf8_cannot_hold) {
  // Replacement goes byte by byte: the two bytes of the cut sequence give two marks. Tab and
  // newline stay, while NUL and the noncharacter U+FFFF are replaced.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"M\xC3\xBCnchen", "M\xC3\xBCnchen"},
      {"M\xFCnchen", "M\xEF\xBF\xBDnchen"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"tab\tand\nline", "tab\tand\nline"},
      {std::string("nul\0", 4), "nul\xEF\xBF\xBD"},
      {"\xEF\xBF\xBF", "\xEF\xBF\xBD"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(well_formed_text(in), want) << in;
  EXPECT_EQ(json_quoted("a\"b\\c\n\x01\xFF"), "\"a\\\"b\\\\c\\u000a\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(map_view, a_view_across_180_degrees_fits_the_stations_not_the_world) {
  map_fixture f = fixture("fiji_samoa_across_180");
  map_view view = map_svg_view(f.items);
  // The stations run from 177.45 east to 171.99 west, about 10.6 degrees; a plain minimum and
  // maximum would span nearly the whole circle.
  EXPECT_LT(view.east - view.west, 20.0);
  // The absolute value accepts a middle on either side of the line.
  EXPECT_NEAR(std::fabs(view.mid_lon), 180.0, 8.0);
  for (const map_item& item : f.items) {
    map_point p = view.project(item.lat, item.lon);
    EXPECT_GT(p.x, view.left + 10) << item.ident;
    EXPECT_LT(p.x, view.left + view.width - 10) << item.ident;
    EXPECT_GT(p.y, view.top + 10) << item.ident;
    EXPECT_LT(p.y, view.top + view.height - 10) << item.ident;
  }
}

}  // namespace
