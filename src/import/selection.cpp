/*
 * Decides whether a station passes the selection options, puts options into words, and finds one
 * that the input formats can never satisfy. A station must satisfy each option given, but matching
 * one entry of a list is enough, and an empty list lets everything through. The place test stands
 * apart from the type test, so a caller can ask for the place alone. The check against the inputs
 * goes by format and version, not by the rows they hold.
 */
#include "import/selection.h"

#include <algorithm>

#include "dialogue/numbers.h"
#include "format.h"

namespace {

// Only value is put in capitals, so the entries must be in capitals already: a column holding "gb"
// is found by the entry "GB", but an entry "gb" would match nothing.
bool listed(const std::vector<std::string>& list, const std::string& value) {
  return list.empty() || std::find(list.begin(), list.end(), upper(value)) != list.end();
}

void add_list(std::string& out, const char* name, const std::vector<std::string>& list) {
  if (list.empty()) return;
  out += std::string(out.empty() ? "" : " ") + name + "=";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i > 0 ? "," : "") + list[i];
}

}  // namespace

bool any_selection(const options& o) {
  return !o.idents.empty() || !o.countries.empty() || !o.airports.empty() || !o.types.empty() ||
         !o.regions.empty() || o.box;
}

bool selected_place(const options& o, const station& s) {
  if (!listed(o.idents, s.ident) || !listed(o.countries, s.country) ||
      !listed(o.airports, s.airport) || !listed(o.regions, s.region))
    return false;
  if (!o.box) return true;
  // The position columns are text and are read only when there is a box, so a row with an
  // unreadable position fails here yet can pass a selection without a box. The edges count as
  // inside. With west 170 and east -170, longitudes 175 and -175 pass and 0 does not.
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

std::string selection_text(const options& o) {
  std::string out;
  add_list(out, "--ident", o.idents);
  add_list(out, "--country", o.countries);
  add_list(out, "--airport", o.airports);
  if (o.box) {
    out += std::string(out.empty() ? "" : " ") + "--box=" + format_real(o.south) + "," +
           format_real(o.west) + "," + format_real(o.north) + "," + format_real(o.east);
  }
  add_list(out, "--type", o.types);
  return out.empty() ? "every station" : out;
}

const char* kind_name(row_kind k) {
  return type_text(k == row_kind::vor ? vor : k == row_kind::ils ? ils : ndb);
}

namespace {

// What an input of each format can be selected by.
bool gives_country(const input_rows& in) { return in.format == input_format::ourairports; }
bool gives_airport(const input_rows& in) { return in.format != input_format::project_csv; }
// An earth_nav input whose version is empty counts as giving no regions.
bool gives_region(const input_rows& in) {
  return in.format == input_format::earth_nav && !in.version.empty() && in.version != "810";
}
bool gives_kind(const input_rows& in, const std::string& kind) {
  return kind != "ILS" || in.format != input_format::ourairports;
}

// "earth_nav.dat 810 and station CSV": the formats of the inputs, each once.
std::string formats_of(const std::vector<input_rows>& inputs) {
  std::vector<std::string> names;
  for (const input_rows& in : inputs)
    if (std::find(names.begin(), names.end(), format_name(in)) == names.end())
      names.push_back(format_name(in));
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

}  // namespace

std::string unmatched_selection(const options& o, const std::vector<input_rows>& inputs) {
  // Also true when inputs is empty, so the first option tested that has entries is then reported.
  const auto none = [&inputs](const auto& gives) {
    return std::none_of(inputs.begin(), inputs.end(), gives);
  };
  const std::string where = " in " + formats_of(inputs);
  if (!o.countries.empty() && none(gives_country))
    return "--country cannot match: no countries" + where;
  if (!o.airports.empty() && none(gives_airport))
    return "--airport cannot match: no airports" + where;
  if (!o.regions.empty() && none(gives_region))
    return "--region cannot match: no ICAO regions" + where;
  std::string types;
  // One type that an input can give is enough: ILS and VOR over OurAirports data alone return
  // empty at VOR, while ILS by itself is reported.
  for (const std::string& t : o.types) {
    if (!none([&t](const input_rows& in) { return gives_kind(in, t); })) return {};
    types += (types.empty() ? "" : " or ") + t;
  }
  return types.empty() ? std::string() : "--type cannot match: no " + types + where;
}
