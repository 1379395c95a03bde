// The scenery file of one entry, written by the three writers in their order
// with the values a run hands them.
#pragma once

#include "navaid.h"
#include "scenery/writers.h"

// Writes scenedb/scenery/ + e.fname from e and f, as main does.
inline void write_scenery_file(const navaid_entry& e, const fs_values& f) {
  make_header(e.fname, f.glatplusfs32, f.glatminusfs32, f.glonplusfs32, f.glonminusfs32, e.navtyp,
              f.channel, e.eliminate);
  make_body(e.fname, e.code, f.glatminusfs16, f.glatplusfs16, e.navtyp, f.fsrange, f.fsmagvar,
            f.glatfs24l, f.glatfs24h, f.glonfs24l, f.glonfs24h, e.alt, f.locnfs16, e.glangle,
            f.bcdfreq, e.fsid, e.fsname, e.eliminate);
  make_exclusion(e.fname, e.navtyp, f.nexclfs32, f.sexclfs32, f.eexclfs32, f.wexclfs32);
}
