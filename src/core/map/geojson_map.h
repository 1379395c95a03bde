// The same items as GeoJSON (RFC 7946): a Point per station with its values
// as properties, a de-activation's box as a Polygon, an ILS's approach as a
// LineString; what crosses 180 degrees is cut there into a Multi geometry.
#pragma once

#include <string>
#include <vector>

#include "map/map_items.h"

std::string map_geojson(const map_title& title, const std::vector<map_item>& items);

// How far out the LineString of an ILS begins: the approach flies the course
// from there to the localizer.
inline constexpr double ils_line_nm = 10.0;
