#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogue/numbers.h"
#include "inspect/console_text.h"
#include "inspect/output.h"
#include "inspect/units.h"

namespace {

std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

// A text from the file, with its control bytes made visible.
std::string shown(const std::string& s) {
  std::string out;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

struct position {
  double latitude, longitude;
};

bool where(const file_report& r, position& p) { return position_of(r, p.latitude, p.longitude); }

std::string frequency_text(const navaid_values& n) {
  if (n.type == "NDB") return format_real(n.frequency) + " kHz";
  return format_real(n.frequency) + " MHz";
}

std::string verdict(const file_report& r) {
  if (!r.readable) return "";
  return r.valid() ? "a NavAid update file as korvelix writes it."
                   : "not a NavAid update file as korvelix writes it:";
}

void problems_block(console_text& c, const file_report& r, const std::string& lead) {
  for (const problem& p : r.problems) {
    c.text(lead);
    if (p.offset >= 0) c.text("at offset " + std::to_string(p.offset) + ": ");
    c.text(p.text + "\n");
  }
}

void deactivation_lines(console_text& c, const file_report& r) {
  const std::string kind = switched_off_kind(r);
  position p{};
  if (kind.empty() || !r.exclusion || !where(r, p)) {
    c.text("-  no de-aktivation that can be told: the exclusion record is broken or missing\n\n");
    return;
  }
  const box32& e = *r.exclusion;
  c.text("-  the de-aktivation of any " + std::string(kind == "NDB" ? "NDB" : "VOR and/or ILS") +
         " at position " + dms_text(p.latitude, 'N', 'S') + " ,\n");
  c.text("   " + dms_text(p.longitude, 'E', 'W') + " .\n");
  c.text("   (the box north " + fixed(latitude_from_metres(e.north), 4) + "\xB0, south " +
         fixed(latitude_from_metres(e.south), 4) + "\xB0, east " +
         fixed(longitude_from_32(e.east), 4) + "\xB0, west " + fixed(longitude_from_32(e.west), 4) +
         "\xB0)\n\n");
}

void creation_lines(console_text& c, const navaid_values& n) {
  const bool ndb = n.type == "NDB", ils = n.type == "ILS";
  c.text("-  the creation of a " + n.type + " at this position\n");
  c.text("   with the characteristics\n\n");
  c.text("   Position: " + dms_text(n.latitude, 'N', 'S') + " , " +
         dms_text(n.longitude, 'E', 'W') + " (" + fixed(n.latitude, 5) + "\xB0, " +
         fixed(n.longitude, 5) + "\xB0) ,\n");
  char bcd[16];
  std::snprintf(bcd, sizeof bcd, "BCD 0x%04X", static_cast<unsigned>(n.bcd));
  c.text("   Frequency: " + frequency_text(n) +
         (ndb ? " (" + std::string(bcd) + ")" : " (channel " + std::to_string(n.channel) + ")") +
         " ,\n");
  c.text("   Range: " + fixed(n.range_nm, 1) + " nm (stored in steps of 2048 m: " +
         std::to_string(n.range_units) + " steps, " + fixed(n.range_nm, 1) + " to " +
         fixed(range_from_units(n.range_units + 1), 1) + " nm) ,\n");
  if (!ndb) c.text("   MagVar: " + format_real(n.magvar) + "\xB0 ,\n");
  c.text("   Altitude: " + std::to_string(n.altitude) + " m ,\n");
  if (ils) {
    c.text("   Localizer Direction: " + format_real(rounded(n.localizer, 2)) + "\xB0 ,\n");
    c.text("   Glideslope angle: " + format_real(rounded(n.glideslope, 3)) + "\xB0 .\n");
  }
  if (!ndb) c.text("   code: " + std::to_string(n.code) + "\n\n");
  c.text("   ID: " + shown(n.ident) + " ,\n");
  c.text("   Name: " + shown(n.name) + " .\n");
}

// What the header of a damaged file still says.
void header_lines(console_text& c, const file_report& r) {
  if (!r.header_box) return;
  const box32& b = *r.header_box;
  c.text("   The header covers north " + fixed(latitude_from_metres(b.north), 4) + "\xB0, south " +
         fixed(latitude_from_metres(b.south), 4) + "\xB0, east " +
         fixed(longitude_from_32(b.east), 4) + "\xB0, west " + fixed(longitude_from_32(b.west), 4) +
         "\xB0");
  if (r.channel_low && r.channel_high)
    c.text(", channels " + std::to_string(*r.channel_low) + " to " +
           std::to_string(*r.channel_high));
  c.text(".\n");
}

void file_block(console_text& c, const file_report& r) {
  c.text("File ").raw(r.file).text(": ");
  if (!r.readable) {
    c.text(r.problems.empty() ? "\n" : r.problems.front().text + "\n");
    return;
  }
  c.text(verdict(r) + "\n");
  problems_block(c, r, "   ");
  if (!r.valid()) header_lines(c, r);
  c.text("\n");
  deactivation_lines(c, r);
  if (r.navaid) creation_lines(c, *r.navaid);
}

std::string padded(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

void table(console_text& c, const std::vector<file_report>& files) {
  const std::vector<std::string> head = {"File",      "Valid",    "Switches off", "NavAid", "ID",
                                         "Frequency", "Latitude", "Longitude",    "Name"};
  std::vector<std::vector<std::string>> rows;
  for (const file_report& r : files) {
    std::vector<std::string> row = {r.file, r.valid() ? "yes" : "no", switched_off_kind(r)};
    position p{};
    const bool placed = r.readable && where(r, p);
    if (r.navaid) {
      row.insert(row.end(), {r.navaid->type, shown(r.navaid->ident), frequency_text(*r.navaid)});
    } else {
      row.insert(row.end(), {r.deactivation ? "none" : "", "", ""});
    }
    row.push_back(placed ? dms_compact(p.latitude, 'N', 'S') : "");
    row.push_back(placed ? dms_compact(p.longitude, 'E', 'W') : "");
    row.push_back(r.navaid ? shown(r.navaid->name) : "");
    if (row[2].empty()) row[2] = "-";
    rows.push_back(row);
  }
  std::vector<std::size_t> width(head.size());
  for (std::size_t i = 0; i < head.size(); ++i) {
    width[i] = head[i].size();
    for (const auto& row : rows) width[i] = std::max(width[i], row[i].size());
  }
  auto line = [&](const std::vector<std::string>& cells) {
    std::string rest;
    for (std::size_t i = 1; i < cells.size(); ++i)
      rest += "  " + (i + 1 < cells.size() ? padded(cells[i], width[i]) : cells[i]);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    c.raw(padded(cells[0], width[0])).text(rest + "\n");
  };
  line(head);
  for (const auto& row : rows) line(row);

  bool any = false;
  for (const file_report& r : files) {
    if (r.problems.empty()) continue;
    if (!any) c.text("\nProblems:\n");
    any = true;
    c.raw(r.file).text(":\n");
    problems_block(c, r, "   ");
  }
}

void area_lines(console_text& c, const area_state& a) {
  const std::string title = "the area \"Navigational Updates\"";
  if (!a.cfg_found) {
    c.text("Warning: no readable scenery.cfg in this folder: " + title + " is not registered.\n");
    return;
  }
  if (!a.registered) {
    c.text("Warning: " + title + " is not registered in ").raw(a.cfg_name);
    c.text(": the simulator does not load the files in scenedb\\scenery.\n");
    return;
  }
  c.text("Area \"Navigational Updates\" registered in ").raw(a.cfg_name).text(": ");
  c.text(a.header.empty() ? "no [Area.N] header" : a.header);
  if (a.number) c.text(", number " + std::to_string(*a.number));
  c.text(a.layer ? ", layer " + std::to_string(*a.layer) : ", no layer");
  c.text(a.highest_layer() ? ", above every other layer (first priority).\n" : ".\n");
  if (!a.layer) {
    c.text("Warning: its block has no Layer= line: it does not have first priority.\n");
  } else if (!a.highest_layer()) {
    c.text("Warning: layer " + std::to_string(*a.layer) + " is not above every other layer (" +
           std::to_string(*a.highest_other) +
           " is higher or the same): the simulator's own NavAids may lie over the new ones.\n");
  }
  if (a.active && !*a.active)
    c.text("Warning: the area is switched off (its Active= is not TRUE).\n");
}

}  // namespace

std::string switched_off_kind(const file_report& r) {
  if (!r.switches_off) return "";
  return *r.switches_off == 4 ? "NDB" : "VOR/ILS";
}

std::string text_report(const std::vector<file_report>& files, const area_state* area, bool utf8) {
  console_text c;
  c.utf8 = utf8;
  if (files.size() == 1) {
    file_block(c, files.front());
  } else if (files.size() > 1) {
    table(c, files);
  } else if (area != nullptr) {
    c.text("No .bgl files in scenedb\\scenery.\n");
  }
  if (area != nullptr) {
    c.text("\n");
    area_lines(c, *area);
  }
  return c.out;
}
