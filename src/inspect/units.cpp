/*
 * Turns the scenery file's integer units into degrees and nautical miles, and formats angles and
 * numbers for the reports. Both position formats take their parts from split, so they round alike.
 */
#include "inspect/units.h"

#include <cmath>
#include <cstdio>

#include "navaid.h"

double angle_from_16(std::int16_t units) { return units * static_cast<double>(vk) / dw; }

double angle_from_u16(std::uint16_t units) { return units * static_cast<double>(vk) / dw; }

// The writer took the sine with the short Pi; its inverse uses the same.
double glideslope_from_value(std::uint16_t value) {
  // The largest value, 65535, gives a sine just under 0.5, so asin stays within its domain and the
  // angle below about 30 degrees.
  const double s = value / 131072.0;
  return std::asin(s) / (Pi / 180.0);
}

double range_from_units(int units) { return units * 2048.0 / 1852.0; }

namespace {

struct dms {
  char hemisphere;
  long d, m, s;
};

dms split(double degrees, char positive, char negative) {
  // Rounding the whole angle to seconds first lets the carry reach the degrees: 51.99999 gives
  // 187200 seconds, so 52, 0, 0 and not 51, 59, 60. An infinity or NaN counts as 0, as lround has
  // no defined result for it.
  const long total = std::isfinite(degrees) ? std::lround(std::fabs(degrees) * 3600.0) : 0;
  // An angle that rounds to zero takes the positive letter: -0.0001 degrees is 0.36 seconds, so 0.
  const char h = degrees < 0 && total != 0 ? negative : positive;
  return {h, total / 3600, total / 60 % 60, total % 60};
}

}  // namespace

std::string dms_text(double degrees, char positive, char negative) {
  const dms v = split(degrees, positive, negative);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c %ld\xB0, %ld', %ld\"", v.hemisphere, v.d, v.m, v.s);
  return buf;
}

std::string dms_compact(double degrees, char positive, char negative) {
  const dms v = split(degrees, positive, negative);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c %ld\xB0%02ld'%02ld\"", v.hemisphere, v.d, v.m, v.s);
  return buf;
}

double rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::string format(const char* pattern, long a, long b, long c) {
  char buf[200];
  // The pattern's conversions must be for long, such as %ld; text past 199 characters is cut.
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}
