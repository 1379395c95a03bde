// Angles and positions in the simulator's fixed-point units.
#pragma once

#include <cstdint>

// Real to integer as the simulator's files need it: truncate toward zero,
// then keep the low 32 (or 16) bits of the exact whole number in two's
// complement. Defined for every double: a value that is not finite gives 0.
std::int32_t truncate32(double x);
std::int16_t truncate16(double x);

// The low 16 bits of a 32-bit value, read in two's complement.
std::int16_t low16(std::int32_t x);

// Decimal degrees from degrees, minutes and seconds that share one sign.
double grad(std::int16_t gg, std::int16_t gm, std::int16_t gs);

std::int32_t glat1m(double g);  // latitude in metres north of the equator
std::int32_t glat2m(double g);  // latitude in 2 m units
std::int32_t glon32(double g);  // angle in 2^32 units per circle; wraps at 180
std::int32_t glon24(double g);  // angle in 2^24 units per circle; no wrap within +-180
std::int16_t glon16(double g);  // angle in 2^16 units per circle; 180..360 read negative

// The positions back in degrees, as a reader of the file (or of a box the
// file holds) sees them.
double latitude_from_metres(double metres);    // 1 m units north of the equator
double latitude_from_24(std::int32_t lat24);   // 2 m units
double longitude_from_24(std::int32_t lon24);  // 2^24 units per circle
double longitude_from_32(std::int32_t lon32);  // 2^32 units per circle
