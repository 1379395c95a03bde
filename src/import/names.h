// The file names of a run: lower case, from the station's ident and type
// (an ILS also its airport and runway), made unique by the station's own
// values, so that a station keeps its name whatever else is selected.
#pragma once

#include <string>
#include <vector>

#include "import/mapping.h"

// Gives each station without a name from its row a base name and appends it
// to its answers; names are unique among all the stations given (in any
// letter case). A station whose name is taken by an earlier one with the
// same values is refused.
void name_stations(std::vector<mapped_station>& stations, const std::vector<std::string>& paths);
