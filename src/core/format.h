// The facts of the NavAid update file and of the values it can hold, in one
// place: the dialogue refuses what the file cannot hold, the writers place
// the sections, and korvelix-inspect checks files against the same numbers.
#pragma once

#include <cstdint>

// The type a run enters at the first prompt.
enum navaid_type : std::int16_t { vor = 1, ils = 2, ndb = 3 };

// The file: a 176-byte header, the NavAid section from 176, the exclusion
// section from 246 to the end at 266.
inline constexpr long navaid_section_offset = 176;
inline constexpr long exclusion_section_offset = 246;
inline constexpr long scenery_file_size = 266;

// A VOR or ILS is stored by its channel: 50 kHz steps from 108.00 MHz,
// rounded as the derivation rounds it. Channel 200 (118.00 MHz) and above
// are outside the navigation band.
inline constexpr double lowest_mhz = 108.0;
inline constexpr double channels_per_mhz = 20.0;
inline constexpr double channel_limit = 200.0;

// An NDB is stored by its whole kHz in three BCD digits: 200 to 999.
inline constexpr int lowest_khz = 200;
inline constexpr int highest_khz = 999;

// The range is one byte of nautical miles, 0 meaning none.
inline constexpr int lowest_range = 1;
inline constexpr int highest_range = 255;

// Positions in whole degrees: the latitude band the file's boxes reach, and
// the longitude from -180 to 179 (east of 179 is entered as -180 and more).
inline constexpr int highest_latitude = 89;
inline constexpr int lowest_longitude = -180;
inline constexpr int highest_longitude = 179;

// The glideslope field holds the angle's sine in 16 bits, with room up to 30
// degrees: a steeper angle would wrap around to a shallow one.
inline constexpr double steepest_glideslope = 30.0;

// The fixed text fields: the ID, the name, and the base name of the files.
inline constexpr int id_length = 5;
inline constexpr int name_length = 24;
inline constexpr int base_name_length = 35;

inline bool accepts_mhz(double f) {
  return f >= lowest_mhz && (f - lowest_mhz) * channels_per_mhz + 0.5 < channel_limit;
}
inline bool accepts_khz(double f) { return f >= lowest_khz && f <= highest_khz; }
inline bool accepts_range(long nm) { return nm >= lowest_range && nm <= highest_range; }
inline bool accepts_glideslope(double degrees) {
  return degrees > 0 && degrees <= steepest_glideslope;
}

// The highest minutes and seconds after degrees g: 59, except at 180 degrees
// west, the end of the longitudes. A minute further west is east of 180
// degrees, where the file would place the NavAid.
inline std::int16_t highest_minutes_and_seconds(std::int16_t g) {
  return static_cast<std::int16_t>(g == lowest_longitude ? 0 : 59);
}

// "VOR", "ILS" or "NDB".
inline const char* type_text(std::int16_t navtyp) {
  return navtyp == vor ? "VOR" : navtyp == ils ? "ILS" : "NDB";
}
