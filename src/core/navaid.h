// The two value sets of a run and the program's named constants.
//
// Widths are the simulator's: its int is 16 bits, its long 32 bits. Several
// 16-bit fields hold bit patterns rather than quantities (see fs_values).
//
// The short names kept from the program's design:
//   navtyp      the NavAid type (navaid_type in format.h: vor, ils, ndb)
//   g0...       a position part as entered: g0glat, g0mlat, g0slat are the
//               degrees, minutes and seconds of the latitude (glat: grad
//               latitude), g0glon, g0mlon, g0slon those of the longitude
//   grad        decimal degrees from degrees, minutes and seconds
//   locg        the localizer direction in whole degrees
//   eliminate   the run only switches off what the simulator has there
//   ...fs16, ...fs32, ...fs24h/l  a value in simulator units of that width
//               (the high 8 and low 16 bits of a 24-bit value)
//   vk          360, the degrees of a full circle (Vollkreis)
//   db          256, one byte's values
//   dw          65536, one 16-bit word's values
//   maxzahl     2^32, the units of a full circle in 32 bits
//   viertelkreis  90, the degrees of a quarter circle
//   quadrant    metres from the equator to a pole
#pragma once

#include <cstdint>

#include "format.h"

// What the user entered. Fields that a run does not ask for (a de-activation
// asks no range, an NDB no MagVar, ...) keep their initial value and are read
// by no later step of that run.
struct navaid_entry {
  std::int16_t navtyp = 0;  // 1 VOR, 2 ILS, 3 NDB
  double freq = 0.0;        // MHz for VOR and ILS, kHz for an NDB
  std::int16_t range = 0;   // nautical miles
  double magvar = 0.0;      // degrees
  std::int16_t alt = 0;     // metres
  char fsid[7] = {};        // exactly 5 characters, blank-filled
  char fsname[26] = {};     // exactly 24 characters, blank-filled
  std::int16_t code = 0;
  // Position as entered; minutes and seconds carry the sign of the hemisphere.
  std::int16_t g0glat = 0, g0mlat = 0, g0slat = 0;
  std::int16_t g0glon = 0, g0mlon = 0, g0slon = 0;
  std::int16_t locg = 0;   // localizer direction, whole degrees
  char fname[40] = {};     // base name + ".bgl"
  double glangle = 0.0;    // glideslope angle, degrees
  bool eliminate = false;  // only switch off what is there
};

// The entered values in simulator units. The 24-bit positions are split into
// their high 8 bits (fs24h) and low 16 bits (fs24l); glatfs24l, glonfs24l,
// locnfs16 and fsmagvar are 16-bit patterns that read as negative when their
// top bit is set.
struct fs_values {
  std::int16_t channel = 0;  // 50 kHz steps from 108.00 MHz; -1 for an NDB
  std::int16_t bcdfreq = 0;  // whole MHz or kHz as three BCD digits
  std::int16_t fsmagvar = 0;
  std::int16_t fsrange = 0;  // units of 2048 m
  double locn = 0.0;
  std::int16_t locnfs16 = 0;
  double glat = 0.0, glon = 0.0;
  double glatplus = 0.0, glatminus = 0.0, glonplus = 0.0, glonminus = 0.0;
  std::int32_t glatplusfs32 = 0, glatminusfs32 = 0;  // metres from the equator
  std::int32_t glonplusfs32 = 0, glonminusfs32 = 0;  // 2^32 units per circle
  std::int16_t glatplusfs16 = 0, glatminusfs16 = 0;
  double nexcl = 0.0, sexcl = 0.0, eexcl = 0.0, wexcl = 0.0;
  std::int32_t nexclfs32 = 0, sexclfs32 = 0, eexclfs32 = 0, wexclfs32 = 0;
  std::int16_t glatfs24h = 0, glatfs24l = 0;
  std::int16_t glonfs24h = 0, glonfs24l = 0;
};

inline constexpr double quadrant = 10001750.0;   // metres from the equator to a pole
inline constexpr double viertelkreis = 90.0;     // degrees in a quarter circle
inline constexpr double maxzahl = 4294967296.0;  // 2^32 units in a full circle
inline constexpr std::int16_t vk = 360;
inline constexpr std::int16_t db = 256;
inline constexpr std::int32_t dw = 65536;
// Six decimals on purpose: the glideslope field of existing scenery was made
// with it, and 30 degrees must still fit in 16 bits.
inline constexpr double Pi = 3.141592;
