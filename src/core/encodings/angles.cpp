#include "encodings/angles.h"

#include <cmath>

#include "encodings/bits.h"
#include "navaid.h"

namespace {

// The whole part of x reduced modulo 2^bits into [0, 2^bits). fmod is exact,
// so this holds for magnitudes far beyond what a 64-bit integer could take.
std::uint32_t low_bits(double x, double modulus) {
  if (!std::isfinite(x)) return 0;
  double r = std::fmod(std::trunc(x), modulus);
  if (r < 0) r += modulus;
  return static_cast<std::uint32_t>(r);
}

}  // namespace

std::int32_t truncate32(double x) {
  return static_cast<std::int32_t>(sign_extend<32>(low_bits(x, 4294967296.0)));
}

std::int16_t low16(std::int32_t x) {
  return static_cast<std::int16_t>(sign_extend<16>(static_cast<std::uint32_t>(x)));
}

std::int16_t truncate16(double x) { return low16(truncate32(x)); }

double grad(std::int16_t gg, std::int16_t gm, std::int16_t gs) {
  const double g = gg + gm / 60.0 + gs / 3600.0;
  return g;
}

// Each converter rounds its formula to a double before it is made an integer;
// the operations run strictly left to right, as the stored files were made.
std::int32_t glat1m(double g) {
  const double gg = g / viertelkreis * quadrant;
  return truncate32(gg);
}

std::int32_t glat2m(double g) {
  const double gg = g / 2.0 / viertelkreis * quadrant;
  return truncate32(gg);
}

std::int32_t glon32(double g) {
  const double gg = g / 4.0 / viertelkreis * maxzahl;
  return truncate32(gg);
}

std::int32_t glon24(double g) {
  const double gg = g / 4.0 / viertelkreis * maxzahl / db;
  return truncate32(gg);
}

std::int16_t glon16(double g) {
  const double gg = g / 4.0 / viertelkreis * maxzahl / dw;
  return low16(truncate32(gg));
}

double latitude_from_metres(double metres) { return metres / quadrant * viertelkreis; }

double latitude_from_24(std::int32_t lat24) { return latitude_from_metres(lat24 * 2.0); }

double longitude_from_24(std::int32_t lon24) {
  return lon24 * static_cast<double>(vk) / (maxzahl / db);
}

double longitude_from_32(std::int32_t lon32) { return lon32 * static_cast<double>(vk) / maxzahl; }
