// Scenery files made by the real writers, for the inspector to read back.
#pragma once

#include <ostream>
#include <string>

#include "inspect/report.h"
#include "navaid.h"

// One row of entries, as the dialogue would leave them: the hemisphere is a
// sign of its own, so that 0 degrees can lie south or west.
struct entry_row {
  const char* label;
  int navtyp;  // 1 VOR, 2 ILS, 3 NDB
  bool eliminate;
  double freq;
  int lat_sign, glat, mlat, slat;
  int lon_sign, glon, mlon, slon;
  int range = 0;
  double magvar = 0.0;
  int alt = 0;
  const char* id = "";
  const char* name = "";
  int code = 0;
  int loc = 0;
  double glangle = 0.0;
};

// A row by its label, so that test names stay short.
inline void PrintTo(const entry_row& row, std::ostream* os) { *os << row.label; }

navaid_entry entry_of(const entry_row& row);

// The 266 bytes that korvelix writes for e: derive_fs_values, then
// make_header, make_body and make_exclusion, in a scratch simulator folder.
std::string written_file(const navaid_entry& e);

// Checks that r holds what e entered: the position to the second, the
// frequency, channel, ID, name, altitude, code and localizer as entered, the
// range and magnetic variation within their storage step.
void expect_entered(const navaid_entry& e, const file_report& r);
