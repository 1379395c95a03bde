// What korvelix-import shows instead of writing: the --list table, the
// --json document, the --answers lines; and the lines of a writing run too:
// where a MagVar came from and what a file switches off besides.
#pragma once

#include <string>
#include <vector>

#include "import/person_text.h"
#include "import/planned.h"
#include "import/station.h"

// The table, the MagVar lines and the warnings are shown to a person: every
// byte of the inputs escaped, in the characters of person.
std::string table_head(const person_text& person);

// The frequency as the reports show it: "113.6 MHz", "338 kHz"; of a
// station's entry, or of its record line.
std::string frequency_text(const planned& p);
std::string recorded_frequency(const record_line& r);

// The ident and name shown for a station, in Windows-1252: the entry's,
// blank-filled to their widths; a refused station, a duplicate and a
// de-activation, which asks for neither, show the row's.
std::string shown_ident(const planned& p);
std::string shown_name(const planned& p);

// The station's line of the table; source: "FILE:LINE".
std::string table_row(const planned& p, const std::string& source, const person_text& person);

// Where the station's MagVar came from, where the row does not give it
// (the magnetic course, the model, --magvar), or nothing.
std::string magvar_source(const planned& p, const person_text& person);

// A station of the inputs that a written file switches off besides.
struct switched_off {
  std::string file;    // the written file's base name
  std::string source;  // "FILE:LINE" of the station switched off
  row_kind kind = row_kind::vor;
  std::string ident;
  double km = 0.0;  // from the written station
};

// The warning line of one.
std::string side_effect_line(const switched_off& e, const person_text& person);

// The station's object in the JSON document (UTF-8; a text that is not is
// shown with U+FFFD and its bytes in a "_hex" field beside it), indented
// for its place in the list, after the list's start (first) or the previous
// station.
std::string json_station(const planned& p, const std::string& source, bool first);

// The end of the JSON document: after the list of stations (none: empty),
// the damaged rows, the stations switched off besides and the counts.
std::string json_end(bool empty, const std::vector<input_rows>& inputs, const counts& c,
                     const std::vector<switched_off>& effects);

// The station's answers, a line each, after a blank line unless first.
std::string answer_lines(const planned& p, bool first);
