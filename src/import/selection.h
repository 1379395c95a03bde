// Which stations of the inputs a run takes, by the selection options.
#pragma once

#include "import/options.h"
#include "import/station.h"

// Whether any selection option is given.
bool any_selection(const options& o);

// Whether the row matches every selection but the type.
bool selected_place(const options& o, const station& s);

// Whether the row matches every selection.
bool selected(const options& o, const station& s);

// The type of a row as --type and the reports name it.
const char* kind_name(row_kind k);
