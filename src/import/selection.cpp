#include "import/selection.h"

#include <algorithm>

#include "dialogue/numbers.h"

namespace {

bool listed(const std::vector<std::string>& list, const std::string& value) {
  return list.empty() || std::find(list.begin(), list.end(), upper(value)) != list.end();
}

}  // namespace

bool any_selection(const options& o) {
  return !o.idents.empty() || !o.countries.empty() || !o.airports.empty() || !o.types.empty() ||
         o.box;
}

bool selected_place(const options& o, const station& s) {
  if (!listed(o.idents, s.ident) || !listed(o.countries, s.country) ||
      !listed(o.airports, s.airport))
    return false;
  if (!o.box) return true;
  double lat = 0, lon = 0;
  std::size_t e1 = 0, e2 = 0;
  if (!to_real(s.latitude, lat, e1) || !to_real(s.longitude, lon, e2)) return false;
  if (lat < o.south || lat > o.north) return false;
  // A box whose west side lies east of its east side crosses 180.
  return o.west <= o.east ? lon >= o.west && lon <= o.east : lon >= o.west || lon <= o.east;
}

bool selected(const options& o, const station& s) {
  return selected_place(o, s) && listed(o.types, kind_name(s.kind));
}

const char* kind_name(row_kind k) {
  return k == row_kind::vor ? "VOR" : k == row_kind::ils ? "ILS" : "NDB";
}
