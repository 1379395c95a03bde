// The colours and sizes of the maps, in one place for the writer and for
// the tests that look at what it draws.
#pragma once

#include "map/map_items.h"

inline constexpr const char* sea_colour = "#cfe3f3";
inline constexpr const char* land_colour = "#efe6cc";

// A station's fill: its kind's colour, or its state's when it needs a look.
const char* item_colour(map_kind kind, map_state state);

// The bands above and below the map: the title, the scale and the legend.
inline constexpr double header_height = 48.0;
inline constexpr double footer_height = 50.0;

// Labels: a monospace font whose advance is pinned with textLength, so that
// a label's box is known before any browser draws it.
inline constexpr double label_font_size = 11.0;
inline constexpr double label_advance = 6.6;  // per character
inline constexpr double label_ascent = 9.0, label_descent = 3.0;
inline constexpr double symbol_half_size = 6.0;
