// The file names of a run: lower case, from the station's ident and type
// (an ILS also its airport and runway), made unique by the station's own
// values, so that a station keeps its name whatever else is selected.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "import/mapping.h"

// How many stations of the inputs share each plain name, and each name with
// the frequency: the next part of a name is added only where one is shared.
struct name_counts {
  std::map<std::string, int> plain, with_frequency;
};

// The first station that got each name (lower case): its file and line.
using name_claims = std::map<std::string, std::pair<std::size_t, std::size_t>>;

// Counts the station's names (mapped, its row still there); a name from
// the row is not counted.
void count_name(const mapped_station& m, name_counts& counts);

// The station's base name, once every station of the inputs is counted.
std::string station_name(const mapped_station& m, const name_counts& counts);

// Claims the name for the station; an earlier station of the same name, in
// the order of the inputs, refuses it (unless it is refused already).
void claim_name(mapped_station& m, const std::string& name, name_claims& claims,
                const std::vector<std::string>& paths);

// Gives each station without a name from its row a base name and appends it
// to its answers; names are unique among all the stations given (in any
// letter case). A station whose name is taken by an earlier one with the
// same values is refused.
void name_stations(std::vector<mapped_station>& stations, const std::vector<std::string>& paths);
