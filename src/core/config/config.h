// The simulator's folder: the checks before the scenery file is written and
// the registration of the scenery area in "scenery.cfg" after it.
#pragma once

#include <string_view>

// Makes sure the run's files can be written and "scenery.cfg" read: nullptr,
// or what failed ("Cannot open output file", "File SCENERY.CFG not found"),
// the earlier files of that name untouched. NAME.bgl or NAME.log may be replaced when
// nothing stands there, a link, or a file that may be written; a folder, a
// device or a write-protected file is refused.
const char* check_files(const char fname[]);

// Whether "scenery.cfg" is a regular file that opens for reading, the check
// behind "File SCENERY.CFG not found".
bool list_readable();

// Appends the area "Navigational Updates" to "scenery.cfg" unless a line
// there marks it as registered, after backing the file up to "scenery.org".
// nullptr when the area is registered (added tells whether this call
// appended it), else what failed ("Cannot update file SCENERY.CFG", "Cannot
// write file SCENERY.ORG"). Every file is flushed to the disk before it
// returns.
const char* mod_scenery(bool& added);

// The registration mark: a piece of a line of "scenery.cfg" that begins with
// the title this program writes, "Title=Navigational Updates", in any
// letter case.
bool is_registration_mark(std::string_view piece);

// The number a piece of "scenery.cfg" gives for choosing a new area: the N
// of an area header "[Area.N" or of a line "Layer = N" (keys in any letter
// case, blanks or tabs around the "="), read up to the first character that
// is not a digit; -1 when the piece gives none, or when N is above 32766,
// the highest the simulator takes below a new area. The new area is one
// above the highest number, 1 when there is none.
long area_number(std::string_view piece);
