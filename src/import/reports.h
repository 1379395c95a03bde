// What korvelix-import shows instead of writing: the --list table, the
// --json document, the --answers lines; and the MagVar line a written ILS
// gets.
#pragma once

#include <string>
#include <vector>

#include "import/planned.h"
#include "import/station.h"

std::string table_head();

// The station's line of the table; source: "FILE:LINE".
std::string table_row(const planned& p, const std::string& source);

// Where an ILS's MagVar came from, or nothing.
std::string magvar_source(const planned& p);

// The station's object in the JSON document, indented for its place in the
// list, after the list's start (first) or the previous station.
std::string json_station(const planned& p, const std::string& source, bool first);

// The end of the JSON document: after the list of stations (none: empty),
// the damaged rows and the counts.
std::string json_end(bool empty, const std::vector<input_rows>& inputs, const counts& c);

// The station's answers, a line each, after a blank line unless first.
std::string answer_lines(const planned& p, bool first);
