// The scenery file's units back in degrees, and degrees as the log writes
// positions.
#pragma once

#include <cstdint>
#include <string>

#include "encodings/angles.h"  // the positions back in degrees

double angle_from_16(std::int16_t units);           // 65536 units per circle, signed
double angle_from_u16(std::uint16_t units);         // 65536 units per circle, 0 to 360
double glideslope_from_value(std::uint16_t value);  // sine times 131072
double range_from_units(int units);                 // nm from steps of 2048 m

// Degrees, minutes and seconds to the nearest second, led by the hemisphere
// letter: "N 51°, 28', 12\"" (degree sign 0xB0), as the log writes them.
std::string dms_text(double degrees, char positive, char negative);
// The same, compact, for a table column: "N 51°28'12\"".
std::string dms_compact(double degrees, char positive, char negative);

// value rounded to the given number of decimals.
double rounded(double value, int decimals);

// A problem's text: pattern with up to three numbers, as printf writes them.
std::string format(const char* pattern, long a, long b = 0, long c = 0);
