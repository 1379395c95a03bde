// One station, one file: rows of the inputs that are one station (see
// identity.h) are written once, from the first of them in the order of the
// inputs (the first input given, then the first row in file order); the
// others are listed as its duplicates with what differs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "import/identity.h"
#include "import/mapping.h"

// What a duplicate is compared by: the values the station would be written
// with, each empty where the mapping gives none.
struct station_facts {
  station_identity who;
  std::string frequency;  // MHz (VOR, ILS) or kHz (NDB)
  std::string position;   // degrees, minutes, seconds of both, to the second
  std::string elevation;  // metres
  std::string range;      // nm
  std::string name;       // as the file would hold it
  std::string row_name;   // as the input gives it, for the text
};

// The facts of a mapped station (its row still there).
station_facts facts_of(const mapped_station& m);

struct duplicate {
  std::size_t station = 0;  // index of the duplicate
  std::size_t first = 0;    // index of the station written in its place
  std::string differs;      // "frequency 114.3 / 114.35 MHz; name ..." or "the same values"
};

struct duplicate_groups {
  std::vector<std::size_t> first;     // for each station, the one written for it (itself if first)
  std::vector<duplicate> duplicates;  // in the order of the stations
};

// Groups stations given in the order of the inputs. A station joins the
// group whose first station it is one with (the nearest of several, the
// earliest of equal distance) and is compared with that first station only,
// so that a group never reaches further than 10 NM. Each look-up compares
// the few stations of one ident.
duplicate_groups group_duplicates(const std::vector<station_facts>& stations);

// What differs between the station written (a) and its duplicate (b).
std::string differences(const station_facts& a, const station_facts& b);
