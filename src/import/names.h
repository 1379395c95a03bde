// The file names of a run: lower case, from the station's ident and type
// (an ILS also its airport and runway), made unique by the station's own
// values where another station of the run or of the record shares the
// name. A station of the record keeps the name it has there.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "import/identity.h"
#include "import/mapping.h"
#include "import/record.h"

// What a new station's name is made of: the plain name (ident and type; an
// ILS also its airport and runway), then the frequency, then the position,
// each added only where the shorter name is shared.
struct name_parts {
  std::string plain, frequency, position;
};
name_parts name_parts_of(const mapped_station& m);  // m.row set
name_parts name_parts_of(const record_line& r);

// name cut to the room of a file name and made distinct from every name
// taken (kept in small letters) by a suffix "~2", "~3", ... in place of its
// last characters; the name given back is then taken too.
std::string distinct_name(const std::string& name, std::set<std::string>& taken);

// One station of the run, as its name is chosen.
struct naming {
  station_identity who;
  name_parts parts;
  std::string given;  // the row's own file name (a station CSV), else empty
};

// The name chosen, and what the record says of the station.
struct named {
  std::string name;
  std::size_t recorded = no_station;  // the record's line of this station
  // A given name that cannot be used: the earlier station of the run that
  // was given it, or the record's line of another station that has it.
  std::size_t given_before = no_station, recorded_for = no_station;
};

// The names of the run's stations, one station a duplicate group, in the
// order of the inputs. A recorded station keeps its recorded name; a given
// name is used as given; a new station gets its plain name, with the
// frequency and then the position where another station of the run or of
// the record has that name, cut and kept distinct from every other name of
// the run and the record.
std::vector<named> assign_names(const std::vector<naming>& stations, const import_record& record);
