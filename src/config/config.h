// The simulator's folder: the checks before the scenery file is written and
// the registration of the scenery area in "scenery.cfg" after it.
#pragma once

// Creates the scenery file empty and makes sure "scenery.cfg" can be read;
// either failure ends the run with its message and exit status 1.
void check_files(const char fname[]);

// Appends the area "Navigational Updates" to "scenery.cfg" unless a line
// there marks it as registered, after backing the file up to "scenery.org".
void mod_scenery();

// Copies "scenery.cfg" to "scenery.org" line by line, every line ending in
// CR LF. The new backup replaces the old one only when it is whole; a copy
// that fails ends the run with its message and exit status 1, the old
// backup and "scenery.cfg" untouched. A write-protected "scenery.org" is
// left as it is, without a backup.
void kopiere_scenery();
