#include "import/reports.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "encodings/cp1252.h"
#include "import/selection.h"
#include "scenery/writers.h"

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
  return "";
}

std::string frequency_text(const planned& p) {
  return format_real(p.m.entry.freq) + (p.m.entry.navtyp == ndb ? " kHz" : " MHz");
}

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// A refused station and a duplicate have no entry.
bool unwritten(const planned& p) {
  return p.state == outcome::refused || p.state == outcome::duplicate;
}

// The ident and name shown for a station: the entry's, in Windows-1252; a
// refused station and a de-activation, which asks for neither, show the
// row's.
std::string shown_ident(const planned& p) {
  return unwritten(p) || p.m.entry.eliminate ? utf8_to_cp1252(p.row.ident)
                                             : std::string(p.m.entry.fsid, 5);
}

std::string shown_name(const planned& p) {
  return unwritten(p) || p.m.entry.eliminate ? utf8_to_cp1252(p.row.name).substr(0, 24)
                                             : std::string(p.m.entry.fsname, 24);
}

// Each line of text indented by n blanks.
std::string indented(const std::string& text, std::size_t n) {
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

std::string recorded_frequency(const record_line& r) {
  return r.frequency + (r.type == "NDB" ? " kHz" : " MHz");
}

// A recorded station, gone or removed, with the values of its record line.
nlohmann::json json_of_recorded(const planned& p) {
  const record_line& r = p.recorded;
  return {{"source", r.source_file + ":" + r.line},
          {"type", r.type},
          {"state", state_name(p.state)},
          {"ident", r.ident},
          {"name", r.name},
          {"latitude", r.latitude},
          {"longitude", r.longitude},
          {"frequency", recorded_frequency(r)},
          {"file", r.file + ".bgl"}};
}

nlohmann::json json_of(const planned& p, const std::string& source) {
  if (from_record(p)) return json_of_recorded(p);
  const station& s = p.row;
  nlohmann::json j;
  j["source"] = source;
  j["type"] = kind_name(s.kind);
  j["state"] = state_name(p.state);
  if (unwritten(p)) {
    j["ident"] = cp1252_to_utf8(shown_ident(p));
    j["name"] = cp1252_to_utf8(utf8_to_cp1252(s.name));
    if (p.state == outcome::refused) {
      j["reason"] = p.m.refused;
    } else {
      j["duplicate_of"] = p.duplicate_of;
      j["differs"] = p.differs;
    }
    return j;
  }
  const navaid_entry& e = p.m.entry;
  j["ident"] = cp1252_to_utf8(shown_ident(p));
  j["name"] = cp1252_to_utf8(shown_name(p));
  j["latitude"] = cp1252_to_utf8(latitude_text(e));
  j["longitude"] = cp1252_to_utf8(longitude_text(e));
  j["frequency"] = frequency_text(p);
  j["file"] = e.fname;
  if (!p.m.magvar_source.empty()) j["magvar_source"] = p.m.magvar_source;
  nlohmann::json answers = nlohmann::json::array();
  for (const std::string& a : p.m.answers) answers.push_back(cp1252_to_utf8(a));
  j["answers"] = answers;
  return j;
}

}  // namespace

std::string table_head() {
  return padded("TYPE", 5) + padded("IDENT", 6) + padded("NAME", 25) + padded("POSITION", 38) +
         padded("FREQUENCY", 12) + padded("FILE", 36) + "STATE\n";
}

std::string table_row(const planned& p, const std::string& source) {
  const station& s = p.row;
  if (from_record(p)) {
    const record_line& r = p.recorded;
    return padded(r.type, 5) + padded(utf8_to_cp1252(r.ident), 6) +
           padded(utf8_to_cp1252(r.name).substr(0, 24), 25) +
           padded(r.latitude + " " + r.longitude, 38) + padded(recorded_frequency(r), 12) +
           padded(r.file + ".bgl", 36) + state_name(p.state) + "\n";
  }
  if (p.state == outcome::refused)
    return padded(kind_name(s.kind), 5) + padded(shown_ident(p), 6) + padded(shown_name(p), 25) +
           "refused (" + source + ": " + p.m.refused + ")\n";
  if (p.state == outcome::duplicate)
    return padded(kind_name(s.kind), 5) + padded(shown_ident(p), 6) + padded(shown_name(p), 25) +
           "duplicate (" + source + ") of " + p.duplicate_of + ": " + p.differs + "\n";
  const navaid_entry& e = p.m.entry;
  return padded(type_name(e), 5) + padded(shown_ident(p), 6) + padded(shown_name(p), 25) +
         padded(latitude_text(e) + " " + longitude_text(e), 38) + padded(frequency_text(p), 12) +
         padded(e.fname, 36) + state_name(p.state) + "\n";
}

std::string magvar_source(const planned& p) {
  if (unwritten(p) || from_record(p) || p.m.magvar_source.empty() ||
      p.m.magvar_source == "declared" || p.row.format == input_format::project_csv)
    return {};
  return p.m.base + ": MagVar " + format_real(p.m.entry.magvar) + " (" + p.m.magvar_source + ")\n";
}

std::string side_effect_line(const switched_off& e) {
  char km[32];
  std::snprintf(km, sizeof km, "%.2f", e.km);
  return "korvelix-import: warning: " + e.file + " switches off " + kind_name(e.kind) + " " +
         utf8_to_cp1252(e.ident) + " (" + e.source + "), " + km + " km away\n";
}

std::string json_station(const planned& p, const std::string& source, bool first) {
  return std::string(first ? "\n" : ",\n") + indented(json_of(p, source).dump(2), 4);
}

std::string json_end(bool empty, const std::vector<input_rows>& inputs, const counts& c,
                     const std::vector<switched_off>& effects) {
  nlohmann::json off = nlohmann::json::array();
  for (const switched_off& e : effects)
    off.push_back({{"file", e.file},
                   {"source", e.source},
                   {"type", kind_name(e.kind)},
                   {"ident", cp1252_to_utf8(utf8_to_cp1252(e.ident))},
                   {"km", std::round(e.km * 100) / 100}});
  nlohmann::json damaged = nlohmann::json::array();
  for (const input_rows& in : inputs)
    for (const damaged_row& d : in.damaged)
      damaged.push_back({{"source", in.path + ":" + std::to_string(d.line)}, {"reason", d.reason}});
  return std::string(empty ? "]" : "\n  ]") +
         ",\n  \"damaged\": " + indented(damaged.dump(2), 2).substr(2) +
         ",\n  \"switched_off\": " + indented(off.dump(2), 2).substr(2) +
         ",\n  \"selected\": " + std::to_string(c.selected) +
         ",\n  \"refused\": " + std::to_string(c.refused) +
         ",\n  \"duplicates\": " + std::to_string(c.duplicates) +
         ",\n  \"passed_over\": " + std::to_string(c.passed_over) +
         ",\n  \"gone\": " + std::to_string(c.gone) +
         ",\n  \"removed\": " + std::to_string(c.removed) + "\n}\n";
}

std::string answer_lines(const planned& p, bool first) {
  std::string text = first ? "" : "\n";
  for (const std::string& a : p.m.answers) text += a + "\n";
  return text;
}
