// GeoJSON checked as RFC 7946 asks: positions lon, lat in range, polygons
// closed and counter-clockwise, lines that cross 180 degrees cut there.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

void check_position(const nlohmann::json& p);
void check_ring(const nlohmann::json& ring);
void check_line(const nlohmann::json& line);

// The geometry's type ("null" for none), after checking its coordinates.
std::string check_geometry(const nlohmann::json& g);
