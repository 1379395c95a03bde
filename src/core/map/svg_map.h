// The map as one self-contained SVG file: land and sea, a graticule, a scale,
// a symbol and a tooltip per station, labels where they fit, a legend.
#pragma once

#include <string>
#include <vector>

#include "map/map_items.h"
#include "map/map_view.h"

std::string map_svg(const map_title& title, const std::vector<map_item>& items);

// The view map_svg draws the items in: where each place lands in the image.
map_view map_svg_view(const std::vector<map_item>& items);
