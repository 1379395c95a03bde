// The simulator values that the scenery file carries, derived from the entry.
#pragma once

#include <cstdint>

#include "navaid.h"

// The channel of a VOR or ILS frequency in MHz, as the file stores it.
std::int16_t channel_of(double mhz);

// Fills f from e. A de-activation leaves fsmagvar, fsrange, locn and locnfs16
// alone, as does a type that has no such value (no MagVar for an NDB, no
// localizer but for an ILS).
void derive_fs_values(const navaid_entry& e, fs_values& f);
