// The World Magnetic Model's equations: the geodetic place turned into
// geocentric spherical coordinates on WGS-84, the Schmidt semi-normalised
// associated Legendre functions of the geocentric latitude, the gradient of
// the model's potential summed to degree 12 with the coefficients moved on
// by their secular variation, and the field turned back into the geodetic
// frame.
#include "import/magnetic_model.h"

#include <array>
#include <cmath>

#include "import/wmm2025_coefficients.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double to_radians = pi / 180.0;

// WGS-84 and the model's reference radius, in km.
constexpr double semi_major_axis = 6378.137;
constexpr double flattening = 1 / 298.257223563;
constexpr double eccentricity_squared = flattening * (2 - flattening);
constexpr double reference_radius = 6371.2;

constexpr int size = wmm2025::degree + 1;
using table = std::array<std::array<double, size>, size>;

struct geocentric {
  double radius = 0;    // km
  double sin_lat = 0;   // of the geocentric latitude
  double cos_lat = 0;   //   (never negative)
  double sin_tilt = 0;  // of geocentric minus geodetic latitude
  double cos_tilt = 1;
};

// The sine and cosine of a latitude in degrees, exact at the poles so that
// the place lies on the axis there.
void sine_cosine(double degrees, double& s, double& c) {
  if (std::fabs(degrees) == 90.0) {
    s = degrees > 0 ? 1.0 : -1.0;
    c = 0.0;
    return;
  }
  s = std::sin(degrees * to_radians);
  c = std::cos(degrees * to_radians);
}

geocentric to_geocentric(double latitude, double height_km) {
  double s = 0, c = 0;
  sine_cosine(latitude, s, c);
  // The radius of curvature in the prime vertical.
  const double rc = semi_major_axis / std::sqrt(1 - eccentricity_squared * s * s);
  const double p = (rc + height_km) * c;
  const double z = (rc * (1 - eccentricity_squared) + height_km) * s;
  geocentric g;
  g.radius = std::hypot(p, z);
  g.sin_lat = z / g.radius;
  g.cos_lat = p / g.radius;
  g.sin_tilt = g.sin_lat * c - g.cos_lat * s;
  g.cos_tilt = g.cos_lat * c + g.sin_lat * s;
  return g;
}

// P(n, m) of mu = sin(latitude), its derivative by the latitude, and for m of
// 1 and more Q(n, m) = P(n, m) / cos(latitude). Q has its own recursion from
// Q(1, 1) = 1, so the east component never divides by the cosine: at a pole
// only the terms of order 1 stay, with the limit the model's documentation
// gives for them.
struct legendre {
  table p{}, dp{}, q{};
};

legendre legendre_functions(double mu, double nu) {
  legendre l;
  l.p[0][0] = 1;
  for (int m = 1; m < size; ++m) {
    if (m == 1) {
      l.p[1][1] = nu;
      l.dp[1][1] = -mu;
      l.q[1][1] = 1;
    } else {
      const double k = std::sqrt((2.0 * m - 1) / (2.0 * m));
      l.p[m][m] = k * nu * l.p[m - 1][m - 1];
      l.dp[m][m] = k * (nu * l.dp[m - 1][m - 1] - mu * l.p[m - 1][m - 1]);
      l.q[m][m] = k * nu * l.q[m - 1][m - 1];
    }
  }
  for (int m = 0; m < size; ++m) {
    for (int n = m + 1; n < size; ++n) {
      const double root = std::sqrt(static_cast<double>(n * n - m * m));
      const double a = (2.0 * n - 1) / root;
      const double b = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) / root;
      const double p2 = n - 2 >= m ? l.p[n - 2][m] : 0.0;
      const double dp2 = n - 2 >= m ? l.dp[n - 2][m] : 0.0;
      const double q2 = n - 2 >= m ? l.q[n - 2][m] : 0.0;
      l.p[n][m] = a * mu * l.p[n - 1][m] - b * p2;
      l.dp[n][m] = a * (nu * l.p[n - 1][m] + mu * l.dp[n - 1][m]) - b * dp2;
      if (m > 0) l.q[n][m] = a * mu * l.q[n - 1][m] - b * q2;
    }
  }
  return l;
}

// The field in the geocentric frame: north, east, down.
void geocentric_field(const geocentric& g, double longitude, double year, double& x, double& y,
                      double& z) {
  const legendre l = legendre_functions(g.sin_lat, g.cos_lat);
  const double t = year - wmm2025::epoch;
  const double lambda = longitude * to_radians;
  const double ratio = reference_radius / g.radius;
  x = y = z = 0;
  for (const wmm2025::coefficient& c : wmm2025::coefficients) {
    const double gnm = c.g + t * c.g_dot;
    const double hnm = c.h + t * c.h_dot;
    const double cos_m = std::cos(c.m * lambda);
    const double sin_m = std::sin(c.m * lambda);
    const double scale = std::pow(ratio, c.n + 2);
    const double along = gnm * cos_m + hnm * sin_m;
    x -= scale * along * l.dp[c.n][c.m];
    if (c.m > 0) y += scale * c.m * (gnm * sin_m - hnm * cos_m) * l.q[c.n][c.m];
    z -= scale * (c.n + 1) * along * l.p[c.n][c.m];
  }
}

}  // namespace

std::optional<magnetic_field> magnetic_field_at(double latitude, double longitude, double height_km,
                                                double year) {
  if (!(latitude >= -90.0 && latitude <= 90.0) || !std::isfinite(longitude) ||
      !(height_km >= -10.0 && height_km <= 1000.0) || !std::isfinite(year))
    return std::nullopt;
  const geocentric g = to_geocentric(latitude, height_km);
  double x = 0, y = 0, z = 0;
  geocentric_field(g, longitude, year, x, y, z);
  magnetic_field f;
  f.north = x * g.cos_tilt - z * g.sin_tilt;
  f.east = y;
  f.down = x * g.sin_tilt + z * g.cos_tilt;
  f.horizontal = std::hypot(f.north, f.east);
  f.total = std::hypot(f.horizontal, f.down);
  f.declination = std::atan2(f.east, f.north) / to_radians;
  f.inclination = std::atan2(f.down, f.horizontal) / to_radians;
  return f;
}

std::optional<double> declination_at(double latitude, double longitude, double height_km,
                                     double year) {
  const std::optional<magnetic_field> f = magnetic_field_at(latitude, longitude, height_km, year);
  if (!f) return std::nullopt;
  return f->declination;
}

namespace {

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

// The number of the given digits at [from, from + count), or -1.
int digits_at(const std::string& s, std::size_t from, std::size_t count) {
  int v = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

std::optional<double> decimal_year(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  const int year = digits_at(date, 0, 4), month = digits_at(date, 5, 2),
            day = digits_at(date, 8, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
    return std::nullopt;
  int before = day - 1;
  for (int m = 1; m < month; ++m) before += days_in_month(year, m);
  return year + before / (leap_year(year) ? 366.0 : 365.0);
}

bool within_model_validity(double year) {
  return year >= wmm2025::epoch && year <= wmm2025::end_of_validity;
}
