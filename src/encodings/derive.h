// The simulator values that the scenery file carries, derived from the entry.
#pragma once

#include "navaid.h"

// Fills f from e. A de-activation leaves fsmagvar, fsrange, locn and locnfs16
// alone, as does a type that has no such value (no MagVar for an NDB, no
// localizer but for an ILS).
void derive_fs_values(const navaid_entry& e, fs_values& f);
