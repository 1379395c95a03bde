// A closed ring of image points cut to a rectangle (Sutherland-Hodgman): the
// parts outside are replaced by runs along the rectangle's edges, which a
// filled shape hides.
#pragma once

#include <vector>

#include "map/map_view.h"

struct clip_rect {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

std::vector<map_point> clip_ring(const std::vector<map_point>& ring, const clip_rect& rect);
