// What the registration's steps hand each other.
#pragma once

#include <string>

#include "config/text_lines.h"
#include "file_io.h"

// What the pieces of "scenery.cfg" say: whether the mark is there, and the
// highest area number (0 when none).
struct area_scan {
  bool registered = false;
  long highest = 0;
};

// Scans the rest of the text for the mark and, with numbers, the area
// numbers; stops at the mark unless to_the_end.
void scan_text(text_reader& r, area_scan& s, bool to_the_end, bool numbers);

// One reading of "scenery.cfg": its scan, and the state of the file that the
// scan and the backup are of; stable is false when the file changed while
// it was read; eot_last, whether its last byte is a 0x1A.
struct cfg_reading {
  area_scan scan;
  file_identity id;
  bool stable = false;
  bool eot_last = false;
};

// A scan of a reading of "scenery.cfg" to its end.
using cfg_scan = void (*)(text_reader& r, area_scan& s);

// Reads cfg_name once, scans it with scan into read.scan and copies it byte
// for byte to org_name:
// the copy goes to the backup's temporary file, is flushed and then takes
// its place, and the folder is flushed. A write-protected backup, a folder or a
// device stays as it is, without a backup. Nothing is placed when the mark
// is found or the file changed while it was read. nullptr, or what failed.
const char* kopiere_scenery(const std::string& cfg_name, const std::string& org_name, cfg_scan scan,
                            cfg_reading& read);
