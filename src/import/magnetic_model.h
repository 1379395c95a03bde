// The earth's magnetic field by the World Magnetic Model 2025, for the MagVar
// of a station whose data set declares no variation.
#pragma once

#include <optional>
#include <string>

// The field at one place and time, in the geodetic frame: X north, Y east,
// Z down, in nT; declination east positive and inclination down positive, in
// degrees. At a geographic pole X and Y are taken along the meridian of the
// given longitude, so the declination there depends on it.
struct magnetic_field {
  double north = 0, east = 0, down = 0;
  double horizontal = 0, total = 0;
  double declination = 0, inclination = 0;
};

// The field at a geodetic latitude (-90 to 90) and longitude (any, in
// degrees, WGS-84), a height above the ellipsoid in km (-10 to 1000) and a
// decimal year. Outside the validity the model is extrapolated as it stands.
// Nothing for a value outside those ranges or not finite.
std::optional<magnetic_field> magnetic_field_at(double latitude, double longitude, double height_km,
                                                double year);

// Only the declination, east positive, in degrees (-180 to 180).
std::optional<double> declination_at(double latitude, double longitude, double height_km,
                                     double year);

// The decimal year of a date "YYYY-MM-DD" as the model counts it: the year
// plus the days before that day over the days of its year (366 in a leap
// year), so 2025-01-01 is 2025.0 and 2028-07-02 is 2028.5. Nothing for any
// other text or a day the calendar does not have.
std::optional<double> decimal_year(const std::string& date);

// Whether a decimal year lies in the model's validity, 2025.0 to 2030.0
// (2030-01-01 included).
bool within_model_validity(double year);
