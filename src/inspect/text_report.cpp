/*
 * Writes the text report on scenery files in one of two layouts, chosen by the count given to the
 * writer. With one file, a full block goes to the sink at once; with several, rows and problem
 * texts are held until finish, because the column widths are known only after the last row. Report
 * text passes through console_text, so the conversion for the terminal happens in one place.
 * finish must come last and be called once, since it empties the held rows as it prints them.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "case_path.h"
#include "dialogue/numbers.h"
#include "inspect/console_text.h"
#include "inspect/output.h"
#include "inspect/units.h"
#include "shown.h"
#include "text.h"

namespace {

std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

struct position {
  double latitude, longitude;
};

bool where(const file_report& r, position& p) { return position_of(r, p.latitude, p.longitude); }

// An unreadable file gets no verdict. The colon of the second text leads into the problems that
// file_block prints below it.
std::string verdict(const file_report& r) {
  if (!r.readable) return "";
  return r.valid() ? "a NavAid update file as korvelix writes it."
                   : "not a NavAid update file as korvelix writes it:";
}

void problems_block(console_text& c, const file_report& r, const std::string& lead) {
  for (const problem& p : r.problems) {
    c.text(lead);
    // A negative offset marks a problem without a place in the file; 0 is a real place, the first
    // byte.
    if (p.offset >= 0) c.text("at offset " + std::to_string(p.offset) + ": ");
    c.text(p.text + "\n");
  }
}

void deactivation_lines(console_text& c, const file_report& r) {
  const std::string kind = switched_off_kind(r);
  position p{};
  // The order matters: *r.exclusion may be read below only because this test has passed, and where
  // comes last to fill p for the same lines.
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
  // The type decides which lines appear: an NDB shows its BCD word in place of the channel and has
  // no MagVar or code line, and the localizer and glideslope lines are for an ILS alone.
  const bool is_ndb = n.type == ndb, is_ils = n.type == ils;
  c.text("-  the creation of a " + std::string(type_text(n.type)) + " at this position\n");
  c.text("   with the characteristics\n\n");
  c.text("   Position: " + dms_text(n.latitude, 'N', 'S') + " , " +
         dms_text(n.longitude, 'E', 'W') + " (" + fixed(n.latitude, 5) + "\xB0, " +
         fixed(n.longitude, 5) + "\xB0) ,\n");
  char bcd[16];
  std::snprintf(bcd, sizeof bcd, "BCD 0x%04X", static_cast<unsigned>(n.bcd));
  c.text("   Frequency: " + frequency_text(n) +
         (is_ndb ? " (" + std::string(bcd) + ")" : " (channel " + std::to_string(n.channel) + ")") +
         " ,\n");
  // The file stores whole steps, so the report gives the span up to the next step. With 10 steps
  // the upper end is range_from_units(11), 11 * 2048 / 1852, printed as 12.2 nm.
  c.text("   Range: " + fixed(n.range_nm, 1) + " nm (stored in steps of 2048 m: " +
         std::to_string(n.range_units) + " steps, " + fixed(n.range_nm, 1) + " to " +
         fixed(range_from_units(n.range_units + 1), 1) + " nm) ,\n");
  if (!is_ndb) c.text("   MagVar: " + format_real(n.magvar) + "\xB0 ,\n");
  c.text("   Altitude: " + std::to_string(n.altitude) + " m ,\n");
  if (is_ils) {
    c.text("   Localizer Direction: " + format_real(rounded(n.localizer, 2)) + "\xB0 ,\n");
    c.text("   Glideslope angle: " + format_real(rounded(n.glideslope, 3)) + "\xB0 .\n");
  }
  if (!is_ndb) c.text("   code: " + std::to_string(n.code) + "\n\n");
  c.text("   ID: " + shown_text(n.ident) + " ,\n");
  c.text("   Name: " + shown_text(n.name) + " .\n");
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
  c.text("File ").raw(shown_name(r.file)).text(": ");
  if (!r.readable) {
    // Of an unreadable file only the first problem is told; the empty test must come before
    // front().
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

const char* const head[] = {"File",      "Valid",    "Switches off", "NavAid", "ID",
                            "Frequency", "Latitude", "Longitude",    "Name"};
constexpr std::size_t columns = sizeof head / sizeof head[0];
constexpr std::size_t row_block = 1 << 16;

std::vector<std::string> row_of(const file_report& r) {
  std::vector<std::string> row = {shown_name(r.file), r.valid() ? "yes" : "no",
                                  switched_off_kind(r)};
  position p{};
  const bool placed = r.readable && where(r, p);
  if (r.navaid) {
    row.insert(row.end(),
               {type_text(r.navaid->type), shown_text(r.navaid->ident), frequency_text(*r.navaid)});
  } else {
    // With no NavAid, "none" is written only if the file counts as a de-activation; otherwise the
    // cell stays blank, as nothing can be told. The two further blanks keep the later columns in
    // place.
    row.insert(row.end(), {r.deactivation ? "none" : "", "", ""});
  }
  row.push_back(placed ? dms_compact(p.latitude, 'N', 'S') : "");
  row.push_back(placed ? dms_compact(p.longitude, 'E', 'W') : "");
  row.push_back(r.navaid ? shown_text(r.navaid->name) : "");
  if (row[2].empty()) row[2] = "-";
  return row;
}

// Goes from the gravest finding to the mildest. An unreadable scenery.cfg, a missing one and an
// unregistered area each end the report early, since the layer and the Active= state mean nothing
// without a registered area.
void area_lines(console_text& c, const area_state& a) {
  const std::string title = "the area \"Navigational Updates\"";
  if (!a.cfg_error.empty()) {
    c.text("Warning: ").raw(shown_name(a.cfg_name));
    c.text(" cannot be read (" + a.cfg_error + "): " + title + " cannot be told.\n");
    return;
  }
  if (!a.cfg_found) {
    c.text("Warning: no scenery.cfg in this folder: " + title + " is not registered.\n");
    return;
  }
  if (!a.registered) {
    c.text("Warning: " + title + " is not registered in ").raw(shown_name(a.cfg_name));
    c.text(": the simulator does not load the files in ")
        .raw(shown_name(joined_path("scenedb", "scenery")))
        .text(".\n");
    return;
  }
  c.text("Area \"Navigational Updates\" registered in ").raw(shown_name(a.cfg_name)).text(": ");
  c.text(a.header.empty() ? "no [Area.N] header" : shown_text(a.header));
  if (a.number) c.text(", number " + std::to_string(*a.number));
  c.text(a.layer ? ", layer " + std::to_string(*a.layer) : ", no layer");
  c.text(a.highest_layer() ? ", above every other layer (first priority).\n" : ".\n");
  if (!a.layer) {
    c.text("Warning: its block has no Layer= line: it does not have first priority.\n");
  } else if (!a.highest_layer()) {
    // This branch has a layer that is not the highest, and it relies on highest_other holding a
    // value in that case.
    c.text("Warning: layer " + std::to_string(*a.layer) + " is not above every other layer (" +
           std::to_string(*a.highest_other) +
           " is higher or the same): the simulator's own NavAids may lie over the new ones.\n");
  }
  // An Active= state that is not known gives no warning; only a known false does.
  if (a.active && !*a.active)
    c.text("Warning: the area is switched off (its Active= is not TRUE).\n");
}

}  // namespace

// An empty result means that nothing is known to be switched off, and callers test for it. 4 is
// the value make_exclusion writes for NDBs; other values are shown as VOR/ILS.
std::string switched_off_kind(const file_report& r) {
  if (!r.switches_off) return "";
  return *r.switches_off == 4 ? "NDB" : "VOR/ILS";
}

std::string frequency_text(const navaid_values& n) {
  if (n.type == ndb) return format_real(n.frequency) + " kHz";
  return format_real(n.frequency) + " MHz";
}

text_writer::text_writer(std::size_t count, bool utf8, report_sink out)
    : count_(count), utf8_(utf8), out_(std::move(out)) {
  // Each column is at least as wide as its heading; file widens it as rows come in.
  for (const char* h : head) width_.push_back(std::string(h).size());
}

void text_writer::file(const file_report& r) {
  if (count_ == 1) {
    console_text c;
    c.utf8 = utf8_;
    file_block(c, r);
    out_(c.out);
    return;
  }
  const std::vector<std::string> row = row_of(r);
  std::string joined;
  for (std::size_t i = 0; i < columns; ++i) {
    width_[i] = std::max(width_[i], row[i].size());
    // Cells are parted by 0x1F and rows end with a line feed. finish cuts at these two bytes, so
    // no cell may contain them; shown_text escapes both in the ID and the name.
    if (i > 0) joined += '\x1F';
    joined += row[i];
  }
  joined += '\n';
  // A row goes whole into one block, which lets finish cut each block by itself. With 65500 bytes
  // held, a row of 100 would pass 65536 and starts a new block; a row longer than that gets a
  // block of its own size.
  if (rows_.empty() || rows_.back().size() + joined.size() > row_block) {
    rows_.emplace_back();
    rows_.back().reserve(std::max(row_block, joined.size()));
  }
  rows_.back() += joined;
  if (!r.problems.empty()) {
    console_text c;
    c.utf8 = utf8_;
    c.raw(row[0]).text(":\n");
    problems_block(c, r, "   ");
    // The text is already converted for the console here, so finish must append it raw. A second
    // conversion would garble it: the degree sign 0xB0 becomes C2 B0, and each of these bytes
    // would be converted again.
    problems_ += c.out;
  }
}

void text_writer::finish(const folder_state* folder, const area_state* area) {
  if (count_ > 1) {
    console_text c;
    c.utf8 = utf8_;
    // Prints one table line. The first cell is the file name and goes out raw, while the rest pass
    // through the console rule. The last cell is not padded, and trailing spaces are cut, so a row
    // with blank cells at its end stays short.
    const auto line = [&](const std::vector<std::string_view>& cells) {
      std::string rest;
      for (std::size_t i = 1; i < cells.size(); ++i) {
        rest += "  ";
        rest += cells[i];
        if (i + 1 < cells.size() && cells[i].size() < width_[i])
          rest.append(width_[i] - cells[i].size(), ' ');
      }
      while (!rest.empty() && rest.back() == ' ') rest.pop_back();
      c.raw(padded(std::string(cells[0]), width_[0])).text(rest + "\n");
    };
    line(std::vector<std::string_view>(std::begin(head), std::end(head)));
    for (std::string& block : rows_) {
      // The cells are views into block, not copies, so they must be printed before the block is
      // released below.
      std::vector<std::string_view> cells;
      std::size_t start = 0;
      for (std::size_t i = 0; i < block.size(); ++i) {
        if (block[i] != '\x1F' && block[i] != '\n') continue;
        cells.emplace_back(block.data() + start, i - start);
        start = i + 1;
        if (block[i] == '\n') {
          line(cells);
          cells.clear();
        }
      }
      out_(c.out);
      c.out.clear();
      // Swapping with a new string gives the block's memory back, which clear() need not do.
      // Printed rows thus do not add to the memory held while the later ones are written.
      std::string().swap(block);
    }
    if (!problems_.empty()) c.text("\nProblems:\n").raw(problems_);
    out_(c.out);
  }
  console_text c;
  c.utf8 = utf8_;
  // A count of 0 has printed neither a block nor a table, so the reason is told here: an empty
  // folder or one that cannot be read.
  if (folder != nullptr && count_ == 0) {
    if (folder->error.empty())
      c.text("No .bgl files in ").raw(shown_name(folder->path)).text(".\n");
    else
      c.raw(shown_name(folder->path)).text(" cannot be read: " + folder->error + ".\n");
  }
  if (area != nullptr) {
    c.text("\n");
    area_lines(c, *area);
  }
  out_(c.out);
}
