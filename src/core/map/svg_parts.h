// The pieces map_svg puts together, each appending its elements to out.
#pragma once

#include <string>
#include <vector>

#include "map/label_boxes.h"
#include "map/map_items.h"
#include "map/map_view.h"

// x with one decimal, e.g. "12.5" (never "-0.0").
void append_number(std::string& out, double x);

void append_land(std::string& out, const map_view& view);
// The graticule; its labels' boxes go into taken.
void append_graticule(std::string& out, const map_view& view, box_grid& taken);
void append_stations(std::string& out, const map_view& view, const std::vector<map_item>& items);
// The ident and frequency labels that fit, marked stations first.
void append_labels(std::string& out, const map_view& view, const std::vector<map_item>& items,
                   box_grid& taken);
void append_footer(std::string& out, const map_view& view);
