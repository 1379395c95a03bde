/*
 * Turns the file reports into map items and sums them up in a title. map_items_of works in two
 * passes: item_of first makes one item per report, at the same index, then each sound exclusion
 * box is tested against the NavAids of the section it switches off. The second pass needs all
 * items, since a box may hold a NavAid that comes later in the list. Two index lists sorted by
 * latitude keep that search short. map_title_of counts by the final states, so it must be given
 * the finished items.
 */
#include "inspect/map_report.h"

#include <algorithm>
#include <cstdio>

#include "encodings/cp1252.h"
#include "inspect/output.h"
#include "inspect/units.h"
#include "map/degree_box.h"

namespace {

degree_box bounds_of(const box32& b) {
  return {latitude_from_metres(b.north), latitude_from_metres(b.south), longitude_from_32(b.east),
          longitude_from_32(b.west)};
}

// A damaged file without a readable NavAid also ends up as a de-activation here; its damaged state
// keeps it out of that count in the title.
map_kind kind_of(const file_report& r) {
  if (!r.navaid) return map_kind::deactivation;
  switch (r.navaid->type) {
    case vor:
      return map_kind::vor;
    case ils:
      return map_kind::ils;
    case ndb:
      return map_kind::ndb;
  }
  return map_kind::vor;
}

// The first problem as the report words it, and how many more there are.
std::string damage_note(const file_report& r) {
  if (r.problems.empty()) return "";
  const problem& p = r.problems.front();
  // An offset of -1 means the whole file, so no place is named. Three problems, the first at 266,
  // give "at offset 266: ... (and 2 more problems)".
  std::string note = p.offset >= 0 ? "at offset " + std::to_string(p.offset) + ": " : "";
  note += cp1252_to_utf8(p.text);
  const std::size_t more = r.problems.size() - 1;
  if (more > 0)
    note += " (and " + std::to_string(more) + (more == 1 ? " more problem)" : " more problems)");
  return note;
}

map_item item_of(const file_report& r) {
  map_item item;
  item.kind = kind_of(r);
  item.file = r.file;
  // When this is false, lat and lon say nothing; navaids_by_latitude leaves such items out.
  item.has_position = position_of(r, item.lat, item.lon);
  if (r.navaid) {
    const navaid_values& n = *r.navaid;
    item.ident = cp1252_to_utf8(n.ident);
    item.name = cp1252_to_utf8(n.name);
    item.frequency = frequency_text(n);
    item.course = n.localizer;
    item.has_magvar = n.type != ndb;
    item.magvar = n.magvar;
    if (item.has_magvar) item.magvar_source = "file";
  } else {
    // A de-activation has no ID of its own: the file's base name labels it.
    std::string base = r.file.substr(r.file.find_last_of("/\\") + 1);
    // Only the last extension is cut: "a.b.bgl" gives "a.b". In a name without a separator, npos +
    // 1 wraps to 0 above, so the whole name is the base.
    const std::size_t dot = base.rfind('.');
    item.ident = dot == std::string::npos ? base : base.substr(0, dot);
    const std::string off = switched_off_kind(r);
    if (!off.empty()) item.name = "switches off " + off;
  }
  if (r.exclusion) {
    const degree_box b = bounds_of(*r.exclusion);
    item.has_box = true;
    item.south = b.south, item.west = b.west, item.north = b.north, item.east = b.east;
  }
  // Set last, so that a damaged file still shows whatever could be read from it.
  if (!r.valid()) {
    item.state = map_state::damaged;
    item.note = damage_note(r);
  }
  return item;
}

// The NavAids of one section (VOR and ILS, or NDB), by latitude.
std::vector<std::size_t> navaids_by_latitude(const std::vector<file_report>& files,
                                             const std::vector<map_item>& items, bool ndbs) {
  std::vector<std::size_t> order;
  // The list holds indexes, valid for files and items alike. A damaged file takes part as long as
  // its NavAid has a position.
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i].navaid && items[i].has_position && (files[i].navaid->type == ndb) == ndbs)
      order.push_back(i);
  // held_by_box searches this list by halves and relies on the rising latitudes.
  std::sort(order.begin(), order.end(),
            [&items](std::size_t a, std::size_t b) { return items[a].lat < items[b].lat; });
  return order;
}

constexpr std::size_t named_at_most = 3;  // of the NavAids a box holds

// What the box of file f holds of the NavAids of the other files of its
// section, as a note ("its box holds LON (lon.bgl)"); empty when nothing.
std::string held_by_box(std::size_t f, const std::vector<map_item>& items,
                        const std::vector<std::size_t>& order) {
  const map_item& box = items[f];
  const degree_box b{box.north, box.south, box.east, box.west};
  // Starts at the first NavAid not south of the box; the loop stops at the first one north of it.
  // With a box from 50 to 51 and NavAids at 49.5, 50.2, 50.9 and 51.3, only the middle two are
  // tested further.
  auto it = std::lower_bound(order.begin(), order.end(), b.south,
                             [&items](std::size_t i, double lat) { return items[i].lat < lat; });
  std::string note;
  std::size_t held = 0;
  for (; it != order.end() && items[*it].lat <= b.north; ++it) {
    const map_item& other = items[*it];
    // The file's own NavAid is no side effect, even inside its own box.
    if (*it == f || !box_holds(b, other.lat, other.lon)) continue;
    // Counting goes on past the named ones. Five held give three names and "and 2 more".
    if (++held <= named_at_most)
      note += (held == 1 ? "its box holds " : ", ") + other.ident + " (" + other.file + ")";
  }
  if (held > named_at_most) note += " and " + std::to_string(held - named_at_most) + " more";
  return note;
}

// Appends ", 2 VORs" or the like, and nothing for zero. Without a plural, as for "damaged", the
// same word serves any number.
void count(std::string& out, std::size_t n, const char* what, const char* many = nullptr) {
  if (n == 0) return;
  char buf[80];
  std::snprintf(buf, sizeof buf, ", %zu %s", n, n == 1 || many == nullptr ? what : many);
  out += buf;
}

}  // namespace

std::vector<map_item> map_items_of(const std::vector<file_report>& files) {
  std::vector<map_item> items;
  items.reserve(files.size());
  for (const file_report& r : files) items.push_back(item_of(r));
  const std::vector<std::size_t> sections[2] = {navaids_by_latitude(files, items, false),
                                                navaids_by_latitude(files, items, true)};
  for (std::size_t f = 0; f < files.size(); ++f) {
    const file_report& r = files[f];
    // A damaged file keeps its damage note, and its box is not tested.
    if (items[f].state != map_state::normal || !items[f].has_box || !r.switches_off) continue;
    items[f].note = held_by_box(f, items, sections[*r.switches_off == 4 ? 1 : 0]);
    if (!items[f].note.empty()) items[f].state = map_state::side_effect;
  }
  return items;
}

map_title map_title_of(const std::string& inputs, const std::string& selection,
                       const std::vector<map_item>& items) {
  // Indexed by the value of map_kind, so the four kinds must have the values 0 to 3.
  std::size_t kinds[4] = {}, side = 0, damaged = 0;
  for (const map_item& item : items) {
    // A damaged file is counted as that alone: what it places may not be told.
    if (item.state == map_state::damaged)
      ++damaged;
    else
      ++kinds[static_cast<int>(item.kind)];
    // Such a file is counted under its kind as well: two VORs, one of them with a side effect,
    // give "2 files: 2 VORs, 1 side effect".
    side += item.state == map_state::side_effect;
  }
  std::string counts = std::to_string(items.size()) + (items.size() == 1 ? " file" : " files");
  std::string rest;
  count(rest, kinds[static_cast<int>(map_kind::vor)], "VOR", "VORs");
  count(rest, kinds[static_cast<int>(map_kind::ils)], "ILS", "ILSs");
  count(rest, kinds[static_cast<int>(map_kind::ndb)], "NDB", "NDBs");
  count(rest, kinds[static_cast<int>(map_kind::deactivation)], "de-activation", "de-activations");
  count(rest, side, "side effect", "side effects");
  count(rest, damaged, "damaged");
  // rest starts with a comma and a blank; dropping the comma leaves the blank after the colon.
  if (!rest.empty()) counts += ":" + rest.substr(1);
  return {inputs, selection, counts, map_date()};
}
