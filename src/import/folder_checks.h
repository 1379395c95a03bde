// The simulator folder made ready for a run that writes, with korvelix's
// checks in korvelix's order, before any file is written.
#pragma once

// Takes the folder lock (held to the end of the process, past the
// registration), clears what killed runs left, and checks that the scenery
// folder takes new files and that "scenery.cfg" can be read. nullptr when
// the run may write; else what failed: "Cannot open output file", "File
// SCENERY.CFG not found", or "Cannot lock file SCENERY.CFG" when the list is
// there but another run could not be kept out.
const char* check_folder();
