// Below the map: a scale bar in nautical miles and one in kilometres, and
// the legend of the symbols and of the colours of what needs a look.
#include <cmath>
#include <cstdio>

#include "map/map_style.h"
#include "map/svg_parts.h"

namespace {

constexpr double km_per_nm = 1.852;

// The largest of 1, 2, 5 times a power of ten not above limit.
double round_length(double limit) {
  // limit must be above 0 for the logarithm. A limit of 37 gives the power 10; then 50 is too long
  // and 20 fits.
  double power = std::pow(10.0, std::floor(std::log10(limit)));
  for (double m : {5.0, 2.0, 1.0}) {
    if (m * power <= limit) return m * power;
  }
  // Reached if rounding leaves power itself just above limit.
  return power;
}

// Draws a tick, the bar and a second tick from the left end (x, y), with the label 5 pixels after
// it. The caller must pass pixels that match length, as the label is taken from length alone.
void append_bar(std::string& out, double x, double y, double length, double pixels,
                const char* unit) {
  out += "<path fill=\"none\" stroke=\"#111\" stroke-width=\"1.5\" d=\"M";
  append_number(out, x);
  out += ' ';
  append_number(out, y - 4);
  out += "V";
  append_number(out, y);
  out += "H";
  append_number(out, x + pixels);
  out += "V";
  append_number(out, y - 4);
  out += "\"/><text class=\"leg\" x=\"";
  append_number(out, x + pixels + 5);
  out += "\" y=\"";
  append_number(out, y + 1);
  char buf[48];
  std::snprintf(buf, sizeof buf, "\">%g %s</text>\n", length, unit);
  out += buf;
}

// Moves x on to where the next entry begins, by an estimate of 6.5 pixels a character: "VOR" takes
// 15 + 19.5 + 14 = 48.5. The strings are written unescaped, so they must hold no markup
// characters.
void append_entry(std::string& out, double& x, double y, const char* colour, const char* symbol,
                  const char* text) {
  out += "<use xlink:href=\"" + std::string(symbol) + "\" fill=\"" + colour +
         "\" transform=\"translate(";
  append_number(out, x + 6);
  out += ' ';
  append_number(out, y - 4);
  out += ")\"/><text class=\"leg\" x=\"";
  append_number(out, x + 15);
  out += "\" y=\"";
  append_number(out, y);
  out += "\">" + std::string(text) + "</text>";
  x += 15 + 6.5 * static_cast<double>(std::string(text).size()) + 14;
}

}  // namespace

void append_footer(std::string& out, const map_view& view) {
  double y = view.top + view.height;
  double target = std::min(view.width * 0.2, 150.0);
  // Each length is rounded down in its own unit and then turned back into pixels, so the two bars
  // differ in length. At 0.5 nm a pixel and a target of 150, 75 nm becomes 50, drawn 100 pixels
  // long, and 138.9 km becomes 100, about 108 pixels.
  double nm = round_length(target * view.nm_per_pixel());
  double km = round_length(target * view.nm_per_pixel() * km_per_nm);
  out += "<g>\n";
  append_bar(out, 10, y + 20, nm, nm / view.nm_per_pixel(), "nm");
  append_bar(out, 10, y + 40, km, km / (view.nm_per_pixel() * km_per_nm), "km");
  double x = 230;
  const map_kind kinds[] = {map_kind::vor, map_kind::ndb, map_kind::ils, map_kind::deactivation};
  // Same order as kinds, since one index reads both.
  const char* ids[] = {"#vor", "#ndb", "#ils", "#off"};
  for (int i = 0; i < 4; ++i) {
    append_entry(out, x, y + 20, item_colour(kinds[i], map_state::normal), ids[i],
                 map_kind_text(kinds[i]));
  }
  x = 230;
  // With these states the colour does not depend on the kind, so one symbol serves for the whole
  // row.
  for (map_state s : {map_state::duplicate, map_state::side_effect, map_state::refused,
                      map_state::gone, map_state::damaged}) {
    append_entry(out, x, y + 40, item_colour(map_kind::ndb, s), "#ndb", map_state_text(s));
  }
  out += "</g>\n";
}
