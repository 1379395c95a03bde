// Which stations of the inputs a run takes, by the selection options.
#pragma once

#include <string>
#include <vector>

#include "import/options.h"
#include "import/station.h"

// Whether any selection option is given.
bool any_selection(const options& o);

// Whether the row matches every selection but the type.
bool selected_place(const options& o, const station& s);

// Whether the row matches every selection.
bool selected(const options& o, const station& s);

// The selection as the options gave it ("--country=GB --type=VOR"), or
// "every station".
std::string selection_text(const options& o);

// The type of a row as --type and the reports name it.
const char* kind_name(row_kind k);

// The selection option that no input can satisfy (--country where no input
// gives countries, --type=ils where none gives an ILS, ...), named with
// the formats given, or empty when every option given can match.
std::string unmatched_selection(const options& o, const std::vector<input_rows>& inputs);
