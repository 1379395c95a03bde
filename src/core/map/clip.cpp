/*
 * Cuts a ring by the rectangle's four sides in turn, each pass taking the ring that the pass
 * before left. A pass walks the segments, the closing one from last point to first included, and
 * keeps the inside points and the crossings.
 */
#include "map/clip.h"

namespace {

// One edge of the rectangle: which side is inside, and where a segment
// crosses it.
struct edge {
  int axis;      // 0: x, 1: y
  double limit;  // the edge's coordinate
  bool keep_below;
};

double coordinate(const map_point& p, int axis) { return axis == 0 ? p.x : p.y; }

bool inside(const map_point& p, const edge& e) {
  double c = coordinate(p, e.axis);
  return e.keep_below ? c <= e.limit : c >= e.limit;
}

map_point crossing(const map_point& a, const map_point& b, const edge& e) {
  double ca = coordinate(a, e.axis), cb = coordinate(b, e.axis);
  // The ends lie on opposite sides of the edge, so cb - ca is not zero: from 2 to 10 with limit 4,
  // t is 0.25.
  double t = (e.limit - ca) / (cb - ca);
  map_point p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  // Rounding could leave the point just off the edge, so that coordinate is set exactly.
  if (e.axis == 0)
    p.x = e.limit;
  else
    p.y = e.limit;
  return p;
}

std::vector<map_point> clip_edge(const std::vector<map_point>& ring, const edge& e) {
  std::vector<map_point> out;
  if (ring.empty()) return out;
  out.reserve(ring.size() + 4);
  map_point prev = ring.back();
  bool prev_in = inside(prev, e);
  for (const map_point& p : ring) {
    bool in = inside(p, e);
    if (in != prev_in) out.push_back(crossing(prev, p, e));
    if (in) out.push_back(p);
    prev = p;
    prev_in = in;
  }
  return out;
}

}  // namespace

std::vector<map_point> clip_ring(const std::vector<map_point>& ring, const clip_rect& rect) {
  std::vector<map_point> out = ring;
  const edge edges[] = {
      {0, rect.x0, false}, {0, rect.x1, true}, {1, rect.y0, false}, {1, rect.y1, true}};
  for (const edge& e : edges) out = clip_edge(out, e);
  return out;
}
