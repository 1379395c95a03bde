/*
 * Writes the whole image into one string from front to back. SVG paints in document order, so what
 * is appended later lies on top: background, title, land, graticule, stations, labels, footer. The
 * map pieces share the one view from map_svg_view, so that land, symbols and labels line up. The
 * box_grid links two steps: append_graticule fills it with its labels' boxes, and append_labels
 * then keeps clear of them.
 */
#include "map/svg_map.h"

#include "map/map_style.h"
#include "map/map_text.h"
#include "map/svg_parts.h"

namespace {

constexpr double title_advance = 7.8;  // 13px monospace

// The symbols, drawn at the station with its fill.
const char defs[] =
    "<defs>"
    "<path id=\"vor\" d=\"M6 0L3 5.2L-3 5.2L-6 0L-3 -5.2L3 -5.2Z\" stroke=\"#fff\" "
    "stroke-width=\"1\"/>"
    "<circle id=\"ndb\" r=\"5\" stroke=\"#fff\" stroke-width=\"1\"/>"
    "<circle id=\"ils\" r=\"4\" stroke=\"#fff\" stroke-width=\"1\"/>"
    "<rect id=\"off\" x=\"-4.5\" y=\"-4.5\" width=\"9\" height=\"9\" stroke=\"#fff\" "
    "stroke-width=\"1\"/>"
    "</defs>\n";

const char style[] =
    "<style>"
    ".lbl{font-family:monospace;font-size:11px;fill:#111;paint-order:stroke;stroke:#fff;"
    "stroke-width:3px;stroke-linejoin:round}"
    ".ttl{font-family:monospace;font-size:13px;fill:#111}"
    ".glbl{font-family:sans-serif;font-size:10px;fill:#345}"
    ".leg{font-family:sans-serif;font-size:11px;fill:#111}"
    "</style>\n";

// A line of the title, cut with an ellipsis where the image ends.
std::string fitted(const std::string& text, double width) {
  std::string safe = well_formed_text(text);
  // The room is in whole characters: a width of 100 gives 12, and a longer text keeps 11 so that
  // the ellipsis takes the last place. With room for fewer than two, the text comes back uncut.
  std::size_t room = static_cast<std::size_t>(width / title_advance);
  if (character_count(safe) <= room || room < 2) return safe;
  std::string out;
  std::size_t chars = 0;
  for (char c : safe) {
    // A UTF-8 continuation byte (10xxxxxx) starts no character, so the cut never splits one.
    bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++chars > room - 1) break;
    out += c;
  }
  return out + "\xE2\x80\xA6";
}

void append_title(std::string& out, const map_title& title, double width) {
  std::string second = title.selection;
  // Empty parts are skipped along with their separator.
  for (const std::string* part : {&title.counts, &title.date}) {
    if (part->empty()) continue;
    if (!second.empty()) second += " \xC2\xB7 ";
    second += *part;
  }
  // The tooltip holds both lines uncut. The visible texts are cut before escaping, so that no
  // entity is split or counted as several characters.
  out += "<g><title>" + xml_escaped(title.inputs + "\n" + second) + "</title>";
  out += "<text class=\"ttl\" x=\"8\" y=\"19\" font-weight=\"bold\">" +
         xml_escaped(fitted(title.inputs, width - 16)) + "</text>";
  out += "<text class=\"ttl\" x=\"8\" y=\"39\">" + xml_escaped(fitted(second, width - 16)) +
         "</text></g>\n";
}

}  // namespace

map_view map_svg_view(const std::vector<map_item>& items) {
  return fit_view(items, 0.0, header_height);
}

std::string map_svg(const map_title& title, const std::vector<map_item>& items) {
  map_view view = map_svg_view(items);
  double width = view.width, height = header_height + view.height + footer_height;
  std::string out;
  out.reserve(4096 + items.size() * 600);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
  append_number(out, width);
  out += "\" height=\"";
  append_number(out, height);
  out += "\" viewBox=\"0 0 ";
  append_number(out, width);
  out += ' ';
  append_number(out, height);
  out += "\">\n";
  out += defs;
  out += style;
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  append_title(out, title, width);
  append_land(out, view);
  box_grid taken(width, height);
  append_graticule(out, view, taken);
  append_stations(out, view, items);
  append_labels(out, view, items, taken);
  append_footer(out, view);
  out += "</svg>\n";
  return out;
}
