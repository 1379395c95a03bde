// What korvelix-inspect finds in one scenery file: the problems of its
// layout, and the values it still holds, raw and in degrees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format.h"

// One problem, at the file offset where it lies; offset -1 is the file as a
// whole (it cannot be read).
struct problem {
  long offset = -1;
  std::string text;
};

// A box as the file stores it: latitudes in metres north of the equator,
// longitudes in 2^32 units per circle.
struct box32 {
  std::int32_t north = 0, south = 0, east = 0, west = 0;
};

struct navaid_values {
  navaid_type type = vor;
  std::string ident, name;            // Windows-1252, trailing blanks removed
  long position_offset = 0;           // where the latitude field starts
  std::int16_t channel = 0;           // VOR and ILS: from the header
  std::uint16_t bcd = 0;              // NDB: whole kHz as BCD digits
  double frequency = 0.0;             // MHz (VOR, ILS) or kHz (NDB)
  std::int32_t lat24 = 0, lon24 = 0;  // 24-bit fields, sign-extended
  double latitude = 0.0, longitude = 0.0;
  std::int16_t altitude = 0;  // metres
  int range_units = 0;        // steps of 2048 m
  double range_nm = 0.0;
  std::int16_t magvar_units = 0;  // VOR, ILS: 65536 per circle
  double magvar = 0.0;
  int code = 0;                                             // VOR, ILS
  std::uint16_t localizer_units = 0, glideslope_units = 0;  // ILS
  double localizer = 0.0, glideslope = 0.0;
};

enum class section_kind { unknown, vor_ils, ndb };

struct file_report {
  std::string file;                           // as given or as found in the folder
  bool readable = false;                      // the bytes could be read
  long long length = 0;                       // the bytes read, to the end
  std::vector<problem> problems;              // in the order of their offsets
  section_kind kind = section_kind::unknown;  // what the NavAid section holds
  bool deactivation = false;                  // the filler that places nothing
  std::optional<box32> header_box;
  std::optional<std::int16_t> channel_low, channel_high;
  std::optional<std::int16_t> band_south, band_north;  // 512 m steps
  std::optional<int> switches_off;                     // 2 VORs and ILSs, 4 NDBs
  std::optional<box32> exclusion;
  std::optional<navaid_values> navaid;  // none for a de-activation

  bool valid() const { return readable && problems.empty(); }
};

// Where the file acts, in degrees: its NavAid, or for a de-activation the
// centre of its exclusion box. False when the file does not say.
bool position_of(const file_report& r, double& latitude, double& longitude);

// Decodes and checks the bytes of a scenery file.
file_report decode_scenery(const std::string& bytes);

// Reads the file at path (never more than a scenery file needs) and decodes
// it; a file that cannot be read is reported with its reason.
file_report inspect_file(const std::string& path, const std::string& shown_name);
