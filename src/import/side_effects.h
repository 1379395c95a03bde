// What a written file switches off besides: the simulator de-activates every
// station of the file's section (VOR and ILS together, or NDB) inside the
// file's exclusion box. Each station of the inputs there that the run does
// not write is said, so that a user sees what the import takes away.
#pragma once

#include <cstddef>
#include <vector>

#include "import/identity.h"
#include "map/degree_box.h"
#include "navaid.h"

// The exclusion box of the scenery file of e, as the file holds it, back in
// degrees.
degree_box deactivation_box(const navaid_entry& e);

struct side_effect {
  std::size_t file = 0;       // index of the written file
  std::size_t station = 0;    // index of the station switched off
  double km = 0.0, nm = 0.0;  // from the written station
};

// For each written file (its entry) every station of others in its box and
// section, by file and then the order of others. others: the stations of the
// inputs that the run does not write (a duplicate of a written station is
// written); those without a position are passed over. Sorted by latitude, so
// each box looks at the few stations of its band.
std::vector<side_effect> side_effects(const std::vector<navaid_entry>& written,
                                      const std::vector<station_identity>& others);
