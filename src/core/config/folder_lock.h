// One run at a time in one simulator folder: two runs that read and append
// to scenery.cfg at once would register the area twice, and two that write
// one scenery file would mix their bytes.
#pragma once

// Takes an exclusive lock on the folder's scenery.cfg, waiting without a
// word while another run holds it, and keeps it to the end of the process.
// Readers of the file, the simulator among them, are never held up, and no
// file is added to the folder. Without a regular scenery.cfg there is
// nothing to lock; the folder check then reports it. True when the lock is
// held.
bool lock_folder();

// Under the lock: removes every temporary file (NAME.korvelix-new) that a
// run killed earlier left in the scenery folder and in the simulator folder,
// whoever's targets they were. A link of such a name goes itself, never
// what it names; a folder stays.
void clear_stale_temporaries();
