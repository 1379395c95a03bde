/*
 * Turns planned stations into map items, marks those whose files switch off others, and draws the
 * result as SVG or GeoJSON. Each planned station goes through add, which converts it with
 * map_item_of and raises the counter of its outcome. After the adds, mark matches side effects to
 * the items by file name and rewrites their state and note. title and write read the same items
 * and counters, so they belong last; the options are held by reference and have to outlive the
 * map.
 */
#include "import/map_report.h"

#include <cmath>
#include <filesystem>

#include "durable_file.h"
#include "encodings/angles.h"
#include "encodings/cp1252.h"
#include "import/reports.h"
#include "import/selection.h"
#include "import/side_effects.h"
#include "map/geojson_map.h"
#include "map/svg_map.h"

namespace {

// A blank-filled field of the entry, its blanks cut, in UTF-8.
std::string field_text(const std::string& cp1252) {
  // Blanks are cut while a character is still one byte. A field of nothing but blanks gives npos
  // and so an empty text.
  const std::size_t end = cp1252.find_last_not_of(' ');
  return cp1252_to_utf8(end == std::string::npos ? "" : cp1252.substr(0, end + 1));
}

// A refused station is classed by its row, since its entry is not relied on. A de-activation
// outranks the row's kind, and passed_over falls back to vor.
map_kind kind_of(const planned& p) {
  if (p.state != outcome::refused && p.m.entry.eliminate) return map_kind::deactivation;
  switch (p.row.kind) {
    case row_kind::ndb:
      return map_kind::ndb;
    case row_kind::ils:
      return map_kind::ils;
    case row_kind::vor:
    case row_kind::passed_over:
      break;
  }
  return map_kind::vor;
}

// The row's position, where it gives one within range.
void row_position(const station& s, map_item& item) {
  double lat = 0, lon = 0;
  // Both texts must be numbers in full; the range test also turns away NaN. A refused row with
  // latitude 95 thus stays on the map without a position, and its 0, 0 is no place.
  item.has_position = whole_real(s.latitude, lat) && whole_real(s.longitude, lon) &&
                      std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
  item.lat = item.has_position ? lat : 0.0;
  item.lon = item.has_position ? lon : 0.0;
}

void entry_values(const planned& p, map_item& item) {
  const navaid_entry& e = p.m.entry;
  // The place is the entry's, in whole seconds of arc, so it can differ slightly from the row's
  // text: 0.0001 degrees is 0.36 seconds and becomes 0.
  item.lat = grad(e.g0glat, e.g0mlat, e.g0slat);
  item.lon = grad(e.g0glon, e.g0mlon, e.g0slon);
  // mark looks items up by this name, extension included.
  item.file = e.fname;
  const degree_box box = deactivation_box(e);
  item.has_box = true;
  item.south = box.south, item.west = box.west, item.north = box.north, item.east = box.east;
  // A de-activation is asked for no range, MagVar or localizer, so those values are left unset.
  if (e.eliminate) return;
  item.frequency = frequency_text(p);
  item.course = e.locg;
  item.has_magvar = e.navtyp != ndb;
  item.magvar = -e.magvar;  // answered west positive
}

// Adds nothing for zero and puts a comma only between parts, so it can start an empty text.
void count(std::string& out, std::size_t n, const char* one, const char* many) {
  if (n == 0) return;
  out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
}

// Puts the comma first, so the text must already have a part in it.
void count_also(std::string& out, std::size_t n, const char* one, const char* many) {
  if (n > 0) out += ", " + std::to_string(n) + " " + (n == 1 ? one : many);
}

constexpr std::size_t named_at_most = 3;  // of the stations a box holds

// Whether the map's path names one of the inputs, which the map must not
// take the place of.
bool names_an_input(const options& o) {
  // Compares the files themselves, not their spelling, so a relative path or a link to an input is
  // caught. A map that does not exist yet matches nothing.
  for (const std::string& f : o.files) {
    std::error_code ec;
    if (std::filesystem::equivalent(f, o.map_path, ec)) return true;
  }
  return false;
}

}  // namespace

map_item map_item_of(const planned& p, const std::vector<std::string>& paths) {
  map_item item;
  item.kind = kind_of(p);
  // These stations have no entry to write, so ident, name and frequency come from the record.
  if (p.state == outcome::gone || p.state == outcome::removed) {
    const record_line& r = p.recorded;
    item.state = map_state::gone;
    item.ident = r.ident, item.name = r.name;
    item.frequency = recorded_frequency(r);
    row_position(p.row, item);
    item.file = r.file + ".bgl";
    item.note = std::string(p.state == outcome::gone ? "no input holds it any more"
                                                     : "its files would be removed") +
                " (recorded from " + r.source_file + ":" + r.line + ")";
    return item;
  }
  item.ident = field_text(shown_ident(p));
  item.name = field_text(shown_name(p));
  if (p.state == outcome::refused || p.state == outcome::duplicate) {
    const bool refused = p.state == outcome::refused;
    item.state = refused ? map_state::refused : map_state::duplicate;
    row_position(p.row, item);
    // No file is written for these, so the item points to the input line instead; the row's file
    // number indexes paths, which must keep the inputs' order.
    item.file = paths[p.row.file] + ":" + std::to_string(p.row.line);
    item.note = refused ? p.m.refused : "of " + p.duplicate_of + ": " + p.differs;
    return item;
  }
  entry_values(p, item);
  if (p.state == outcome::replaced) item.note = "replaces the file there";
  if (item.has_magvar) item.magvar_source = p.m.magvar_source;
  return item;
}

void import_map::add(const planned& p) {
  // Each comparison adds 0 or 1, so one station raises at most one counter.
  items_.push_back(map_item_of(p, o_.files));
  fresh_ += p.state == outcome::fresh;
  replaced_ += p.state == outcome::replaced;
  refused_ += p.state == outcome::refused;
  duplicates_ += p.state == outcome::duplicate;
  gone_ += p.state == outcome::gone;
  removed_ += p.state == outcome::removed;
}

void import_map::mark(const std::vector<switched_off>& effects) {
  // Built before any state changes, so a second effect of the same file still finds its item.
  std::unordered_map<std::string, std::size_t> by_file;  // of the stations written
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].state == map_state::normal) by_file.emplace(items_[i].file, i);
  std::vector<std::size_t> held(items_.size());
  for (const switched_off& e : effects) {
    const auto it = by_file.find(e.file + ".bgl");
    if (it == by_file.end()) continue;
    map_item& item = items_[it->second];
    // Counts a station once, however many others its box holds.
    if (item.state == map_state::normal) ++side_effects_;
    item.state = map_state::side_effect;
    // Effects past the third are counted but not named: five give three names and "and 2 more".
    if (++held[it->second] > named_at_most) continue;
    item.note = (item.note.empty() ? "its box holds " : item.note + ", ") + kind_name(e.kind) +
                " " + e.ident + " (" + e.source + ")";
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (held[i] > named_at_most)
      items_[i].note += " and " + std::to_string(held[i] - named_at_most) + " more";
}

map_title import_map::title() const {
  std::string inputs;
  for (const std::string& f : o_.files) inputs += (inputs.empty() ? "" : ", ") + f;
  if (o_.remove) inputs = std::string("the record, scenedb/scenery/") + record_file_name;
  std::size_t kinds[4] = {};
  for (const map_item& item : items_)
    if (item.state == map_state::normal || item.state == map_state::side_effect)
      ++kinds[static_cast<int>(item.kind)];  // a file the run writes
  std::string what;
  count(what, kinds[static_cast<int>(map_kind::vor)], "VOR", "VORs");
  count(what, kinds[static_cast<int>(map_kind::ndb)], "NDB", "NDBs");
  count(what, kinds[static_cast<int>(map_kind::ils)], "ILS", "ILSs");
  count(what, kinds[static_cast<int>(map_kind::deactivation)], "de-activation", "de-activations");
  // Two new VORs and one replaced NDB read "2 VORs, 1 NDB: 2 new, 1 replaced". The new ones are
  // given even when 0, which lets the later parts begin with a comma.
  std::string counts = what.empty() ? "nothing to write" : what;
  counts += ": " + std::to_string(fresh_) + " new";
  if (replaced_ > 0) counts += ", " + std::to_string(replaced_) + " replaced";
  if (refused_ > 0) counts += ", " + std::to_string(refused_) + " refused";
  count_also(counts, duplicates_, "duplicate", "duplicates");
  if (gone_ > 0) counts += ", " + std::to_string(gone_) + " gone";
  if (removed_ > 0) counts += ", " + std::to_string(removed_) + " removed";
  count_also(counts, side_effects_, "side effect", "side effects");
  return {inputs, selection_text(o_), counts, map_date()};
}

int import_map::write(int status, const import_output& io, std::ostream& err) const {
  const person_text& person = io.shown;
  if (o_.geojson) {
    io.json(map_geojson(title(), items_));
    return status;
  }
  std::string message;
  // Tested before replace_file, which would otherwise put the map in place of the input.
  if (names_an_input(o_)) {
    err << "korvelix-import: the map " << person.name(o_.map_path)
        << " is one of the input files: not written\n";
    return 2;
  }
  if (!replace_file(o_.map_path, map_svg(title(), items_), message)) {
    err << "korvelix-import: the map " << person.name(o_.map_path) << " " << message << "\n";
    return 2;
  }
  io.text("The map of " + std::to_string(items_.size()) + " selected stations is in " +
          person.name(o_.map_path) + ".\n");
  return status;
}
