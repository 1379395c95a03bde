#include "encodings/angles.h"

#include <cmath>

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
  const std::uint32_t u = low_bits(x, 4294967296.0);
  return u < 0x80000000u ? static_cast<std::int32_t>(u)
                         : static_cast<std::int32_t>(static_cast<std::int64_t>(u) - 0x100000000LL);
}

std::int16_t low16(std::int32_t x) {
  const auto u = static_cast<std::uint32_t>(x) & 0xFFFFu;
  return static_cast<std::int16_t>(u < 0x8000u ? static_cast<std::int32_t>(u)
                                               : static_cast<std::int32_t>(u) - 0x10000);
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
