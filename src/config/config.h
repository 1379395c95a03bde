// The simulator's folder: the checks before the scenery file is written and
// the registration of the scenery area in "scenery.cfg" after it.
#pragma once

#include <string_view>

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

// The registration mark: a piece of a line of "scenery.cfg" with N as its 7th
// and U as its 20th character, as the title line "Title=Navigational
// Updates" has.
bool is_registration_mark(std::string_view piece);
