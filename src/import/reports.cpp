/*
 * Turns planned stations into text: a table row for a person, a JSON object, or the bare answers.
 * table_row and json_of first settle where the values lie: in the record line for a gone or
 * removed station, in the input row for a refused one or a duplicate, otherwise in the entry made
 * from the answers. The JSON document is built in pieces: the caller writes its opening,
 * json_station adds one object at a time, and json_end closes the list and adds the counts, which
 * must be final by then. The functions only return text; the caller outputs it.
 */
#include "import/reports.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "encodings/cp1252.h"
#include "import/selection.h"
#include "scenery/writers.h"
#include "shown.h"

namespace {

const char* state_name(outcome o) {
  switch (o) {
    case outcome::refused:
      return "refused";
    case outcome::fresh:
      return "new";
    case outcome::replaced:
      return "replaced";
    case outcome::failed:
      return "not written";
    case outcome::duplicate:
      return "duplicate";
    case outcome::gone:
      return "gone";
    case outcome::removed:
      return "removed";
  }
  // The switch has no default, so a compiler that checks switches over enums can point out an
  // outcome added without a word here.
  return "";
}

// A refused station and a duplicate have no entry.
bool unwritten(const planned& p) {
  return p.state == outcome::refused || p.state == outcome::duplicate;
}

// Each line of text indented by n blanks.
std::string indented(const std::string& text, std::size_t n) {
  // The first line gets its blanks here, later ones after each line break: "{\n}" with n = 4 gives
  // "    {\n    }". Line breaks inside JSON strings are escaped by the dump, so the added blanks
  // never alter a value.
  std::string out(n, ' ');
  for (const char c : text) {
    out += c;
    if (c == '\n') out += std::string(n, ' ');
  }
  return out;
}

bool from_record(const planned& p) {
  return p.state == outcome::gone || p.state == outcome::removed;
}

// Bytes of an input or a path under key: where they are not UTF-8, the text
// shows U+FFFD for what is not (the dump's replacement) and key_hex holds
// every byte, so that the JSON written is valid and no byte is lost.
void put_text(nlohmann::json& j, const std::string& key, const std::string& bytes) {
  j[key] = bytes;
  if (!valid_utf8(bytes)) j[key + "_hex"] = hex_bytes(bytes);
}

std::string dumped(const nlohmann::json& j) {
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A recorded station, gone or removed, with the values of its record line.
nlohmann::json json_of_recorded(const planned& p) {
  const record_line& r = p.recorded;
  nlohmann::json j = {{"state", state_name(p.state)}};
  put_text(j, "source", r.source_file + ":" + r.line);
  put_text(j, "type", r.type);
  put_text(j, "ident", r.ident);
  put_text(j, "name", r.name);
  put_text(j, "latitude", r.latitude);
  put_text(j, "longitude", r.longitude);
  put_text(j, "frequency", recorded_frequency(r));
  put_text(j, "file", r.file + ".bgl");
  return j;
}

nlohmann::json json_of(const planned& p, const std::string& source) {
  // This comes first because a recorded station's values are in p.recorded; its source is taken
  // from there too, and the caller passes an empty one.
  if (from_record(p)) return json_of_recorded(p);
  const station& s = p.row;
  nlohmann::json j;
  put_text(j, "source", source);
  j["type"] = kind_name(s.kind);
  j["state"] = state_name(p.state);
  // A refused station or a duplicate must return before the entry is read: the run fills no entry
  // for it.
  if (unwritten(p)) {
    put_text(j, "ident", s.ident);
    put_text(j, "name", s.name);
    if (p.state == outcome::refused) {
      put_text(j, "reason", p.m.refused);
    } else {
      put_text(j, "duplicate_of", p.duplicate_of);
      put_text(j, "differs", p.differs);
    }
    return j;
  }
  const navaid_entry& e = p.m.entry;
  // The entry's texts are Windows-1252 and are converted for JSON, while the row's texts above are
  // the input's own bytes and go through put_text.
  j["ident"] = cp1252_to_utf8(shown_ident(p));
  j["name"] = cp1252_to_utf8(shown_name(p));
  j["latitude"] = cp1252_to_utf8(latitude_text(e));
  j["longitude"] = cp1252_to_utf8(longitude_text(e));
  j["frequency"] = frequency_text(p);
  put_text(j, "file", e.fname);
  if (!p.m.magvar_source.empty()) put_text(j, "magvar_source", p.m.magvar_source);
  // Made an array explicitly, so that a station without answers shows [] and not null.
  nlohmann::json answers = nlohmann::json::array();
  for (const std::string& a : p.m.answers) answers.push_back(cp1252_to_utf8(a));
  j["answers"] = answers;
  return j;
}

}  // namespace

std::string recorded_frequency(const record_line& r) {
  return r.frequency + (r.type == "NDB" ? " kHz" : " MHz");
}

std::string frequency_text(const planned& p) {
  return format_real(p.m.entry.freq) + (p.m.entry.navtyp == ndb ? " kHz" : " MHz");
}

std::string shown_ident(const planned& p) {
  // The entry's field is taken by its width of 5, not up to a terminating null, so its filling
  // blanks stay.
  return unwritten(p) || p.m.entry.eliminate ? utf8_to_cp1252(p.row.ident)
                                             : std::string(p.m.entry.fsid, 5);
}

std::string shown_name(const planned& p) {
  // The cut to 24 comes after the conversion: in Windows-1252 a character is one byte, so it
  // cannot split one as it could in UTF-8.
  return unwritten(p) || p.m.entry.eliminate ? utf8_to_cp1252(p.row.name).substr(0, 24)
                                             : std::string(p.m.entry.fsname, 24);
}

std::string table_head(const person_text& person) {
  // These widths must match those in table_row, or the headings no longer stand over their
  // columns. IDENT and NAME are one wider than the 5 and 24 characters they hold.
  return person.cell("TYPE", 5) + person.cell("IDENT", 6) + person.cell("NAME", 25) +
         person.cell("POSITION", 38) + person.cell("FREQUENCY", 12) + person.cell("FILE", 36) +
         "STATE\n";
}

std::string table_row(const planned& p, const std::string& source, const person_text& person) {
  const station& s = p.row;
  if (from_record(p)) {
    const record_line& r = p.recorded;
    return person.cell(person.input(r.type), 5) + person.cell(person.input(r.ident), 6) +
           person.cell(person.text(utf8_to_cp1252(r.name).substr(0, 24)), 25) +
           person.cell(person.input(r.latitude + " " + r.longitude), 38) +
           person.cell(person.input(recorded_frequency(r)), 12) +
           person.cell(person.name(r.file + ".bgl"), 36) + state_name(p.state) + "\n";
  }
  // From here on "station" names this text and hides the type. It holds the two columns that the
  // three kinds of row below share.
  const std::string station =
      person.cell(person.text(shown_ident(p)), 6) + person.cell(person.text(shown_name(p)), 25);
  // The reason takes the place of the position, frequency and file columns, for which a refused
  // station has no values.
  if (p.state == outcome::refused)
    return person.cell(kind_name(s.kind), 5) + station + "refused (" + person.name(source) + ": " +
           person.input(p.m.refused) + ")\n";
  if (p.state == outcome::duplicate)
    return person.cell(kind_name(s.kind), 5) + station + "duplicate (" + person.name(source) +
           ") of " + person.name(p.duplicate_of) + ": " + person.input(p.differs) + "\n";
  const navaid_entry& e = p.m.entry;
  return person.cell(type_name(e), 5) + station +
         person.cell(person.text(latitude_text(e) + " " + longitude_text(e)), 38) +
         person.cell(frequency_text(p), 12) + person.cell(person.name(e.fname), 36) +
         state_name(p.state) + "\n";
}

std::string magvar_source(const planned& p, const person_text& person) {
  // Only a MagVar that was worked out or given for the run needs a line, so one the row declares
  // and those of project_csv rows give none.
  if (unwritten(p) || from_record(p) || p.m.magvar_source.empty() ||
      p.m.magvar_source == "declared" || p.row.format == input_format::project_csv)
    return {};
  return person.name(p.m.base) + ": MagVar " + format_real(p.m.entry.magvar) + " (" +
         person.input(p.m.magvar_source) + ")\n";
}

std::string side_effect_line(const switched_off& e, const person_text& person) {
  char km[32];
  std::snprintf(km, sizeof km, "%.2f", e.km);
  return "korvelix-import: warning: " + person.name(e.file) + " switches off " + kind_name(e.kind) +
         " " + person.input(e.ident) + " (" + person.name(e.source) + "), " + km + " km away\n";
}

std::string json_station(const planned& p, const std::string& source, bool first) {
  // The separator goes before the object, not after it, so the last station needs no special case
  // and no comma is left over before the closing bracket.
  return std::string(first ? "\n" : ",\n") + indented(dumped(json_of(p, source)), 4);
}

std::string json_end(bool empty, const std::vector<input_rows>& inputs, const counts& c,
                     const std::vector<switched_off>& effects) {
  nlohmann::json off = nlohmann::json::array();
  // The distance stays a number, rounded to two decimals: 12.3456 becomes 12.35.
  for (const switched_off& e : effects) {
    nlohmann::json one = {{"type", kind_name(e.kind)},
                          {"ident", cp1252_to_utf8(utf8_to_cp1252(e.ident))},
                          {"km", std::round(e.km * 100) / 100}};
    put_text(one, "file", e.file);
    put_text(one, "source", e.source);
    off.push_back(one);
  }
  nlohmann::json damaged = nlohmann::json::array();
  for (const input_rows& in : inputs)
    for (const damaged_row& d : in.damaged) {
      nlohmann::json row;
      put_text(row, "source", in.path + ":" + std::to_string(d.line));
      put_text(row, "reason", d.reason);
      damaged.push_back(row);
    }
  // With no station the bracket closes right after the opening one, as "[]"; otherwise it goes on
  // a line of its own.
  return std::string(empty ? "]" : "\n  ]") +
         ",\n  \"damaged\": " + indented(dumped(damaged), 2).substr(2) +
         ",\n  \"switched_off\": " + indented(dumped(off), 2).substr(2) +
         ",\n  \"selected\": " + std::to_string(c.selected) +
         ",\n  \"refused\": " + std::to_string(c.refused) +
         ",\n  \"duplicates\": " + std::to_string(c.duplicates) +
         ",\n  \"passed_over\": " + std::to_string(c.passed_over) +
         ",\n  \"gone\": " + std::to_string(c.gone) +
         ",\n  \"removed\": " + std::to_string(c.removed) + "\n}\n";
}

std::string answer_lines(const planned& p, bool first) {
  // Answers A and B of a first station, then C of a second, give "A\nB\n" and "\nC\n", so one
  // blank line parts the two.
  std::string text = first ? "" : "\n";
  for (const std::string& a : p.m.answers) text += a + "\n";
  return text;
}
