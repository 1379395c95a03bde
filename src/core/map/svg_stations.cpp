// The stations: a symbol with its tooltip each, the de-activation boxes to
// scale, and the labels that fit.
#include <cmath>

#include "map/map_style.h"
#include "map/map_text.h"
#include "map/svg_parts.h"

namespace {

constexpr double feather_length = 30.0;  // pixels along the approach
constexpr double least_box = 4.0;        // pixels, below which a box is not drawn

// The ids are those map_svg defines in its defs block; the two must change together. The last
// return covers a value outside the enumeration.
const char* symbol_id(map_kind kind) {
  switch (kind) {
    case map_kind::vor:
      return "#vor";
    case map_kind::ndb:
      return "#ndb";
    case map_kind::ils:
      return "#ils";
    case map_kind::deactivation:
      return "#off";
  }
  return "#vor";
}

std::string tooltip(const map_item& item) {
  std::string text = item.ident + " " + item.name;
  text += "\n" + std::string(map_kind_text(item.kind));
  if (!item.frequency.empty()) text += " " + item.frequency;
  if (!item.file.empty()) text += "\n" + item.file;
  // A normal station shows its note alone; a marked one shows its state's text, then the note
  // after a colon if there is one. With neither, the line is left out.
  std::string mark = item.state == map_state::normal ? "" : map_state_text(item.state);
  if (!mark.empty() && !item.note.empty()) mark += ": ";
  mark += item.note;
  if (!mark.empty()) text += "\n" + mark;
  return "<title>" + xml_escaped(text) + "</title>";
}

// The rotation that turns the feather (drawn pointing down) to where the
// approach comes from: the reverse of the course, as the view shows it.
double feather_rotation(const map_view& view, const map_item& item) {
  double back = radians(item.course + 180.0);
  // One x_scale serves all latitudes, so east-west distances are stretched by a factor that
  // depends on the latitude, and the angle must follow. The floor of 0.01 keeps the factor finite
  // at a pole. Course 90 with a stretch of 1 gives dx = -1, dy = 0 and a rotation of 90, which
  // turns the downward feather to the left, the west.
  double stretch = view.x_scale / std::max(std::cos(radians(item.lat)), 0.01);
  double dx = std::sin(back) * stretch, dy = -std::cos(back);
  return degrees(std::atan2(-dx, dy));
}

void append_box(std::string& out, const map_view& view, const map_item& item) {
  map_point nw = view.project(item.north, item.west);
  // The width is measured eastward from the west edge, so a negative difference goes once round:
  // -160 becomes 200.
  double span = longitude_from(item.east, item.west);
  if (span < 0) span += 360.0;
  double w = span * view.x_scale * view.pixels_per_degree;
  double h = (item.north - item.south) * view.pixels_per_degree;
  if (w < least_box || h < least_box) return;
  const char* colour = item_colour(item.kind, item.state);
  out += "<rect x=\"";
  append_number(out, nw.x);
  out += "\" y=\"";
  append_number(out, nw.y);
  out += "\" width=\"";
  append_number(out, w);
  out += "\" height=\"";
  append_number(out, h);
  out += "\" fill=\"" + std::string(colour) + "\" fill-opacity=\"0.08\" stroke=\"" + colour +
         "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\">" + tooltip(item) + "</rect>\n";
}

void append_symbol(std::string& out, const map_view& view, const map_item& item) {
  map_point p = view.project(item.lat, item.lon);
  const char* colour = item_colour(item.kind, item.state);
  // The group moves the origin to the station, so feather and symbol use local coordinates, and
  // its fill reaches the symbol, which sets none of its own. The feather comes first and so lies
  // under the symbol.
  out += "<g fill=\"" + std::string(colour) + "\" transform=\"translate(";
  append_number(out, p.x);
  out += ' ';
  append_number(out, p.y);
  out += ")\">" + tooltip(item);
  if (item.kind == map_kind::ils) {
    out += "<path d=\"M0 0L-5 ";
    append_number(out, feather_length);
    out += "L5 ";
    append_number(out, feather_length);
    out += "Z\" fill-opacity=\"0.3\" stroke=\"" + std::string(colour) +
           "\" stroke-width=\"0.8\" transform=\"rotate(";
    append_number(out, feather_rotation(view, item));
    out += ")\"/>";
  }
  out += "<use xlink:href=\"" + std::string(symbol_id(item.kind)) + "\"/></g>\n";
}

bool inside_map(const map_view& view, const map_item& item) {
  if (!item.has_position) return false;
  map_point p = view.project(item.lat, item.lon);
  return p.x >= view.left && p.x <= view.left + view.width && p.y >= view.top &&
         p.y <= view.top + view.height;
}

std::string label_text(const map_item& item) {
  std::string text = well_formed_text(item.ident);
  std::string freq = well_formed_text(item.frequency);
  if (!freq.empty()) text += (text.empty() ? "" : " ") + freq;
  return text;
}

// The first of the places beside the symbol where the label fits, if any.
bool place_label(const map_view& view, map_point p, double w, box_grid& taken, box& chosen) {
  // Right, left, above, below, as the left end and baseline of the text: with p.x = 100 and w = 40
  // the xs are 109, 51, 80 and 80. The box adds a pixel at each side, and chosen is set only when
  // true is returned.
  const double xs[] = {p.x + 9, p.x - 9 - w, p.x - w / 2, p.x - w / 2};
  const double ys[] = {p.y + 4, p.y + 4, p.y - 10, p.y + 18};
  for (int i = 0; i < 4; ++i) {
    box b{xs[i] - 1, ys[i] - label_ascent, xs[i] + w + 1, ys[i] + label_descent};
    if (b.x0 < view.left || b.x1 > view.left + view.width || b.y0 < view.top ||
        b.y1 > view.top + view.height || taken.collides(b)) {
      continue;
    }
    chosen = b;
    return true;
  }
  return false;
}

void append_label(std::string& out, const map_item& item, const map_view& view, box_grid& taken) {
  std::string text = label_text(item);
  if (text.empty()) return;
  double w = static_cast<double>(character_count(text)) * label_advance;
  box b;
  if (!place_label(view, view.project(item.lat, item.lon), w, taken, b)) return;
  taken.add(b);
  out += "<text class=\"lbl\" x=\"";
  // Takes off the padding that place_label put round the text, giving back its left end and
  // baseline.
  append_number(out, b.x0 + 1);
  out += "\" y=\"";
  append_number(out, b.y1 - label_descent);
  out += "\" textLength=\"";
  // textLength holds the drawn text to the width its box was made for, whatever monospace font the
  // viewer has.
  append_number(out, w);
  out += "\" lengthAdjust=\"spacingAndGlyphs\">" + xml_escaped(text) + "</text>\n";
}

// The symbol's box, and for an ILS boxes along its feather, so that no
// label covers them.
void take_symbol(box_grid& taken, const map_view& view, const map_item& item) {
  map_point p = view.project(item.lat, item.lon);
  double s = symbol_half_size;
  taken.add({p.x - s, p.y - s, p.x + s, p.y + s});
  if (item.kind != map_kind::ils) return;
  double a = radians(feather_rotation(view, item));
  double dx = -std::sin(a), dy = std::cos(a);
  // Centres at 10, 20 and 30 pixels along the feather. Each half size is the feather's half width
  // there plus 2: about 3.7, 5.3 and 7.
  for (double d = 10.0; d <= feather_length; d += 10.0) {
    double half = 2.0 + 5.0 * d / feather_length;
    map_point c{p.x + dx * d, p.y + dy * d};
    taken.add({c.x - half, c.y - half, c.x + half, c.y + half});
  }
}

}  // namespace

void append_stations(std::string& out, const map_view& view, const std::vector<map_item>& items) {
  out += "<g>\n";
  for (const map_item& item : items) {
    // Boxes go first, to lie under the symbols, and are not tested with inside_map: one may reach
    // into the map from a station outside it.
    if (item.has_position && item.has_box) append_box(out, view, item);
  }
  // Marked stations last, so that nothing hides what needs a look.
  for (bool marked : {false, true}) {
    for (const map_item& item : items) {
      if (inside_map(view, item) && (item.state != map_state::normal) == marked) {
        append_symbol(out, view, item);
      }
    }
  }
  out += "</g>\n";
}

void append_labels(std::string& out, const map_view& view, const std::vector<map_item>& items,
                   box_grid& taken) {
  // Every symbol on the map claims its place before the first label is set; otherwise an early
  // label could cover a later station.
  for (const map_item& item : items) {
    if (inside_map(view, item)) take_symbol(taken, view, item);
  }
  out += "<g>\n";
  // The reverse of the drawing order: the first to come gets the free places, and a label that
  // finds none is left out.
  for (bool marked : {true, false}) {
    for (const map_item& item : items) {
      if (inside_map(view, item) && (item.state != map_state::normal) == marked) {
        append_label(out, item, view, taken);
      }
    }
  }
  out += "</g>\n";
}
