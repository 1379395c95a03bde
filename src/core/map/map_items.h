// What a map shows: a title and the stations, each with its kind, place and
// state. korvelix-inspect and korvelix-import fill these from what they read
// or would write; the SVG and GeoJSON writers take nothing else.
#pragma once

#include <string>
#include <vector>

enum class map_kind { vor, ndb, ils, deactivation };

// What needs a look: two stations the same, a de-activation box that holds
// another station, a row that was refused, a station that is gone, a file
// that is damaged.
enum class map_state { normal, duplicate, side_effect, refused, gone, damaged };

struct map_item {
  map_kind kind = map_kind::vor;
  map_state state = map_state::normal;
  bool has_position = true;  // a refused row or a damaged file may have none
  double lat = 0.0, lon = 0.0;
  std::string ident, name;
  std::string frequency;  // as the program shows it, e.g. "113.60 MHz"
  std::string file;
  double course = 0.0;  // an ILS's true localizer course, degrees
  bool has_magvar = false;
  double magvar = 0.0;        // degrees, east positive
  std::string magvar_source;  // where the MagVar came from
  std::string note;           // what the mark is about, e.g. what a box holds
  bool has_box = false;       // a de-activation's box, degrees
  double south = 0.0, west = 0.0, north = 0.0, east = 0.0;
};

// The lines at the top of the map: the inputs or the folder, the selection,
// the counts and the date, each as the program words it.
struct map_title {
  std::string inputs, selection, counts, date;
};

// Today's date, UTC, as a title gives it: YYYY-MM-DD.
std::string map_date();

const char* map_kind_text(map_kind kind);     // "VOR", "NDB", "ILS", "de-activation"
const char* map_state_text(map_state state);  // "normal", "duplicate", ...
