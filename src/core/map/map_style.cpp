/*
 * Turns kinds and states into the fixed colours and words of the maps, and gives the date for the
 * title. The state is looked at before the kind, so a station that needs a look loses its kind's
 * colour. The returned strings are literals and need no freeing.
 */
#include "map/map_style.h"

#include <ctime>

const char* item_colour(map_kind kind, map_state state) {
  switch (state) {
    case map_state::duplicate:
      return "#ff8000";
    case map_state::side_effect:
      return "#b000e0";
    case map_state::refused:
      return "#e00000";
    case map_state::gone:
      return "#8c8c8c";
    case map_state::damaged:
      return "#e8b000";
    case map_state::normal:
      break;
  }
  switch (kind) {
    case map_kind::vor:
      return "#1040c0";
    case map_kind::ndb:
      return "#a02070";
    case map_kind::ils:
      return "#008040";
    case map_kind::deactivation:
      return "#303030";
  }
  // For a value outside the enumeration; the text functions return an empty string there.
  return "#000000";
}

const char* map_kind_text(map_kind kind) {
  switch (kind) {
    case map_kind::vor:
      return "VOR";
    case map_kind::ndb:
      return "NDB";
    case map_kind::ils:
      return "ILS";
    case map_kind::deactivation:
      return "de-activation";
  }
  return "";
}

const char* map_state_text(map_state state) {
  switch (state) {
    case map_state::normal:
      return "normal";
    case map_state::duplicate:
      return "duplicate";
    case map_state::side_effect:
      return "side effect";
    case map_state::refused:
      return "refused";
    case map_state::gone:
      return "gone";
    case map_state::damaged:
      return "damaged";
  }
  return "";
}

std::string map_date() {
  const std::time_t now = std::time(nullptr);
  // The result points to storage that a later gmtime call may overwrite, so it is used at once.
  const std::tm* t = std::gmtime(&now);
  // Stays empty if gmtime fails, and the date with it.
  char buf[32] = "";
  if (t != nullptr) std::strftime(buf, sizeof buf, "%Y-%m-%d", t);
  return buf;
}
