/*
 * Turns reports into JSON and passes them to the sink piece by piece. file() opens the document on
 * its first call and puts a comma before each later object, with any_ as the memory between calls;
 * finish() closes the list and the outer object, so it must come once, after the last file. The
 * objects are ordered ones, so keys come out in the order they are added here. Idents, names and
 * problem texts are turned from Windows-1252 into UTF-8, while file names go in as they are.
 */
#include <cstdio>
#include <nlohmann/json.hpp>

#include "encodings/cp1252.h"
#include "inspect/output.h"
#include "inspect/units.h"
#include "shown.h"

using json = nlohmann::ordered_json;

namespace {

json box_json(const box32& b) {
  return {{"north", rounded(latitude_from_metres(b.north), 4)},
          {"south", rounded(latitude_from_metres(b.south), 4)},
          {"east", rounded(longitude_from_32(b.east), 4)},
          {"west", rounded(longitude_from_32(b.west), 4)}};
}

json navaid_json(const navaid_values& n) {
  const bool is_ndb = n.type == ndb;
  json j = {{"type", type_text(n.type)},
            {"ident", cp1252_to_utf8(n.ident)},
            {"name", cp1252_to_utf8(n.name)},
            {"frequency", is_ndb ? n.frequency : rounded(n.frequency, 2)},
            {"unit", is_ndb ? "kHz" : "MHz"},
            {"latitude", rounded(n.latitude, 5)},
            {"longitude", rounded(n.longitude, 5)},
            {"altitude_m", n.altitude},
            {"range_nm", rounded(n.range_nm, 1)}};
  if (!is_ndb) {
    j["magvar"] = rounded(n.magvar, 5);
    j["code"] = n.code;
  }
  if (n.type == ils) {
    j["localizer"] = rounded(n.localizer, 2);
    j["glideslope"] = rounded(n.glideslope, 3);
  }
  if (is_ndb) {
    // The field is 16 bits wide, so four hex digits and the final zero fit. BCD digits read as
    // themselves in hex: 0x0338 gives "0338".
    char bcd[8];
    std::snprintf(bcd, sizeof bcd, "%04X", static_cast<unsigned>(n.bcd));
    j["bcd"] = bcd;
  } else {
    j["channel"] = n.channel;
  }
  j["range_units"] = n.range_units;
  return j;
}

json file_json(const file_report& r) {
  json problems = json::array();
  // A negative offset stands for the file as a whole and becomes null.
  for (const problem& p : r.problems)
    problems.push_back({{"offset", p.offset >= 0 ? json(p.offset) : json(nullptr)},
                        {"text", cp1252_to_utf8(p.text)}});
  const std::string off = switched_off_kind(r);
  // A name that is not UTF-8 keeps its readable part in "file" and all its
  // bytes in "file_hex", so that two such names never look alike.
  json j = {{"file", r.file}};
  if (!valid_utf8(r.file)) j["file_hex"] = hex_bytes(r.file);
  // These keys follow "file" and "file_hex". The box is given only when the kind it switches off
  // is known too.
  j.update(json{{"valid", r.valid()},
                {"problems", problems},
                {"switches_off", off.empty() ? json(nullptr) : json(off)},
                {"box", r.exclusion && !off.empty() ? box_json(*r.exclusion) : json(nullptr)},
                {"navaid", r.navaid ? navaid_json(*r.navaid) : json(nullptr)}});
  // The key is left out for an unreadable file, since a length of 0 would look like an empty one.
  if (r.readable) j["length"] = r.length;
  return j;
}

json area_json(const area_state& a) {
  auto maybe = [](const std::optional<int>& v) { return v ? json(*v) : json(nullptr); };
  json j = {{"registered", a.registered},
            {"number", maybe(a.number)},
            {"layer", maybe(a.layer)},
            {"highest_layer", a.highest_layer()}};
  j["active"] = a.active ? json(*a.active) : json(nullptr);
  // A file that was found but failed, or failed before it was found, is still named, so that the
  // error beside it has a subject.
  j["scenery_cfg"] = a.cfg_found || !a.cfg_error.empty() ? json(a.cfg_name) : json(nullptr);
  j["scenery_cfg_error"] = a.cfg_error.empty() ? json(nullptr) : json(a.cfg_error);
  return j;
}

// j with two-space indentation, every line after its first led by indent,
// so that it nests where the report writes it.
std::string dumped(const json& j, const std::string& indent) {
  // File names are bytes of the file system; one that is not UTF-8 keeps
  // its readable part.
  std::string text = j.dump(2, ' ', false, json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // Line breaks inside strings are dumped as escapes, so each one met here is layout and the
  // indent cannot alter a value.
  for (char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
  return out;
}

}  // namespace

void json_writer::file(const file_report& r) {
  // No line break ends the piece, because the next call may have to add a comma right after it.
  out_((any_ ? ",\n    " : "{\n  \"files\": [\n    ") + dumped(file_json(r), "    "));
  any_ = true;
}

void json_writer::finish(const folder_state* folder, const area_state* area) {
  // Without any file the opening has not been written yet, so it is written here with an empty
  // list.
  std::string out = any_ ? "\n  ]" : "{\n  \"files\": []";
  if (folder != nullptr) {
    json f = {{"path", folder->path}};
    if (!valid_utf8(folder->path)) f["path_hex"] = hex_bytes(folder->path);
    f["error"] = folder->error.empty() ? json(nullptr) : json(folder->error);
    out += ",\n  \"folder\": " + dumped(f, "  ");
  }
  if (area != nullptr) out += ",\n  \"area\": " + dumped(area_json(*area), "  ");
  out_(out + "\n}\n");
}
