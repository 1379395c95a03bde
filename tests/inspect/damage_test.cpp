// Damaged files: every truncation and every structural byte changed gives
// status "not valid" and names the problem where it lies, and never more
// than the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inspect/report.h"
#include "support/support.h"
#include "written.h"

namespace {

struct base_file {
  const char* label;
  entry_row row;
};

// The long-file test takes row 0 as the VOR, so the order matters there; the other lookups go by
// label. The two _off rows stop after the longitude, which leaves the remaining members of
// entry_row at their defaults.
const base_file bases[] = {
    {"vor",
     {"vor", 1, false, 114.20, 1, 47, 12, 36, 1, 9, 41, 24, 50, 1.5, 500, "EXA", "EXAMPLE VOR", 3}},
    {"ils", {"ils", 2,   false,  110.30,        -1, 47,  12, 36, -1, 9, 41, 24, 20,
             1.5,   500, "IEXA", "EXAMPLE ILS", 0,  250, 3.0}},
    {"ndb", {"ndb", 3, false, 350, 1, 47, 12, 36, -1, 9, 41, 24, 25, 0, 500, "EX", "EXAMPLE NDB"}},
    {"vor_off", {"vor_off", 1, true, 113.60, 1, 52, 18, 0, -1, 1, 5, 30}},
    {"ndb_off", {"ndb_off", 3, true, 283, -1, 33, 56, 40, 1, 151, 10, 5}},
};

// Builds the file anew on each call, so a test may overwrite bytes of its copy without touching
// the next case. Callers index the result at fixed offsets, so a label in their tables must stand
// in bases.
std::string base_bytes(const std::string& label) {
  for (const base_file& b : bases)
    if (label == b.label) return written_file(entry_of(b.row));
  ADD_FAILURE() << "no base file " << label;
  return "";
}

std::string listed(const file_report& r) {
  std::string s;
  for (const problem& p : r.problems)
    s += "  at " + std::to_string(p.offset) + ": " + p.text + "\n";
  return s;
}

bool has_problem_at(const file_report& r, long offset) {
  for (const problem& p : r.problems)
    if (p.offset == offset) return true;
  return false;
}

TEST(damage, the_undamaged_files_are_valid) {
  for (const base_file& b : bases) {
    // The control for the tests below: were a base file itself not valid, a problem found after
    // damage would prove nothing about the damage.
    const file_report r = decode_scenery(base_bytes(b.label));
    EXPECT_TRUE(r.valid()) << b.label << "\n" << listed(r);
  }
}

TEST(damage, every_truncation_names_the_end_and_nothing_else) {
  for (const base_file& b : bases) {
    const std::string bytes = base_bytes(b.label);
    // n is the length kept, from 0 (the empty file) to one byte short of the whole. The first
    // missing byte then has offset n: cut to 100 bytes, offsets 0 to 99 remain and the one problem
    // lies at 100.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      const file_report r = decode_scenery(bytes.substr(0, n));
      SCOPED_TRACE(std::string(b.label) + " cut to " + std::to_string(n) + " bytes");
      EXPECT_FALSE(r.valid());
      ASSERT_EQ(1u, r.problems.size()) << listed(r);
      EXPECT_EQ(static_cast<long>(n), r.problems.front().offset);
      EXPECT_EQ(static_cast<long>(n), r.length);
    }
  }
}

TEST(damage, bytes_after_the_end) {
  // The constructor with a count is needed: the same zeros as a string literal would end at the
  // first one and add nothing.
  const file_report r = decode_scenery(base_bytes("vor") + std::string(3, '\0'));
  EXPECT_FALSE(r.valid());
  ASSERT_EQ(1u, r.problems.size()) << listed(r);
  // The VOR file is 266 bytes, offsets 0 to 265, so the first surplus byte is at 266. The NavAid
  // before it must still be decoded.
  EXPECT_EQ(266, r.problems.front().offset);
  EXPECT_NE(std::string::npos, r.problems.front().text.find("3 bytes follow"));
  EXPECT_TRUE(r.navaid.has_value());
}

// Each structural byte with all its bits flipped: the problem is named at
// that byte, or where the change shows.
struct flip_case {
  const char* base;
  long offset;
  long named_at;
};

// The same nine offsets for each of the five base files. A new base file needs its own rows, as
// the test goes through this table and not through bases.
const flip_case flips[] = {
    {"vor", 18, 18},
    {"vor", 78, 78},
    {"vor", 114, 114},
    {"vor", 176, 176},
    {"vor", 181, 181},
    {"vor", 186, 186},
    {"vor", 191, 191},
    {"vor", 246, 246},
    {"vor", 247, 247},
    {"ils", 18, 18},
    {"ils", 78, 78},
    {"ils", 114, 114},
    {"ils", 176, 176},
    {"ils", 181, 181},
    {"ils", 186, 186},
    {"ils", 191, 191},
    {"ils", 246, 246},
    {"ils", 247, 247},
    {"ndb", 18, 18},
    {"ndb", 78, 78},
    {"ndb", 114, 114},
    {"ndb", 176, 176},
    {"ndb", 181, 181},
    {"ndb", 186, 186},
    // 191 is the middle byte of the NDB's latitude: it moves out of its box.
    {"ndb", 191, 249},
    {"ndb", 246, 246},
    {"ndb", 247, 247},
    {"vor_off", 18, 18},
    {"vor_off", 78, 78},
    {"vor_off", 114, 114},
    {"vor_off", 176, 176},
    {"vor_off", 181, 181},
    {"vor_off", 186, 186},
    {"vor_off", 191, 191},
    {"vor_off", 246, 246},
    {"vor_off", 247, 247},
    {"ndb_off", 18, 18},
    {"ndb_off", 78, 78},
    {"ndb_off", 114, 114},
    {"ndb_off", 176, 176},
    {"ndb_off", 181, 181},
    {"ndb_off", 186, 186},
    {"ndb_off", 191, 191},
    {"ndb_off", 246, 246},
    {"ndb_off", 247, 247},
};

TEST(damage, every_structural_byte_flipped) {
  for (const flip_case& c : flips) {
    std::string bytes = base_bytes(c.base);
    // XOR with 0xFF changes all eight bits, so the new byte differs from the old one whatever it
    // was: 0x01 becomes 0xFE.
    bytes[static_cast<std::size_t>(c.offset)] ^= '\xFF';
    const file_report r = decode_scenery(bytes);
    SCOPED_TRACE(std::string(c.base) + " byte " + std::to_string(c.offset) + " flipped");
    EXPECT_FALSE(r.valid());
    EXPECT_TRUE(has_problem_at(r, c.named_at)) << listed(r);
  }
}

// Values that fit the layout but not each other, and single bytes that the
// layout fixes.
struct change_case {
  const char* label;
  const char* base;
  // Where bytes are written, which need not be where the problem is named: channels_differ writes
  // byte 24, but the pair of channels begins at 22 and is named there.
  long offset;
  std::vector<unsigned char> bytes;
  long named_at;
  const char* words;
};

// Multi-byte values are low byte first: C8 00 is channel 200, and the BCD bytes 50 01 read as
// 0150, that is 150 kHz. The NDB's 350 kHz is 50 03, so 13 at byte 188 makes 1350 and fills a
// fourth digit, and 5A at 187 puts an A in the lowest one. The same change may stand twice with
// different words: 38 at byte 198 must yield one problem at 196 and another at 182.
const change_case changes[] = {
    {"channels_differ", "vor", 24, {0x7D}, 22, "band of channels 124 to 125"},
    {"channel_above_the_band", "vor", 22, {0xC9, 0x00, 0xC9, 0x00}, 22, "outside the VOR and ILS"},
    // 199 is the band's last channel (117.95 MHz); 200 is the first beyond.
    {"channel_200", "vor", 22, {0xC8, 0x00, 0xC8, 0x00}, 22, "the channel 200 lies outside"},
    {"ndb_with_a_channel", "ndb", 22, {0x05}, 22, "not -1"},
    {"vor_pointer_missing", "vor", 18, {0x00}, 18, "neither"},
    {"both_pointers", "vor", 78, {0xB0}, 78, "as well as"},
    {"leading_word", "vor", 0, {0x02}, 0, "leading word is 2"},
    {"header_filler", "vor", 50, {0x01}, 50, "header filler: byte 50"},
    {"lead_in_offset", "ils", 177, {0x06}, 177, "band record is 6"},
    {"band_filler", "vor", 188, {0x01, 0x02}, 188, "bytes 188 to 189"},
    {"vor_as_ils", "vor", 191, {0x05}, 235, "glideslope's latitude"},
    {"ils_as_vor", "ils", 191, {0x04}, 235, "empty glideslope block"},
    {"vor_localizer", "vor", 204, {0x01}, 204, "localizer field of a VOR"},
    {"glideslope_elsewhere", "ils", 238, {0x00}, 238, "glideslope's longitude"},
    {"glideslope_altitude", "ils", 241, {0x00}, 241, "glideslope's altitude"},
    {"vor_end", "vor", 245, {0x07}, 245, "end of the VOR/ILS section"},
    {"ndb_bcd_digit", "ndb", 187, {0x5A}, 187, "0xA as BCD digit 3"},
    {"ndb_fourth_digit", "ndb", 188, {0x13}, 188, "more than three BCD digits"},
    {"ndb_below_the_band", "ndb", 187, {0x50, 0x01}, 187, "150 kHz lies outside"},
    {"ndb_filler", "ndb", 230, {0x20}, 230, "filler behind the NDB entry"},
    {"deactivation_filler", "vor_off", 200, {0x01}, 200, "de-activation filler"},
    {"navaid_far_north", "vor", 198, {0x38}, 196, "outside the area of the header"},
    {"navaid_out_of_band", "vor", 198, {0x38}, 182, "outside its latitude band"},
    {"exclusion_off_north", "vor", 249, {0xF7}, 249, "centre lies 9 m north"},
    {"exclusion_off_east", "vor", 258, {0x9E}, 257, "NavAid's longitude"},
    {"exclusion_upside_down", "vor", 249, {0x00, 0x00, 0x00, 0x00}, 249, "not above"},
    {"deactivation_off_the_area", "vor_off", 252, {0x10}, 249, "exclusion box lies outside"},
    {"switches_off_the_wrong_kind", "vor", 247, {0x04}, 247, "switches off NDBs"},
    {"ndb_switches_off_vors", "ndb", 247, {0x02}, 247, "switches off VORs and ILSs"},
    {"exclusion_end", "ndb_off", 265, {0x01}, 265, "end of the exclusion section"},
};

TEST(damage, inconsistent_values_are_named) {
  for (const change_case& c : changes) {
    std::string bytes = base_bytes(c.base);
    // Overwrites in place and inserts nothing, so the length stays as it was and no problem of
    // length mixes with the one wanted.
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
      bytes[static_cast<std::size_t>(c.offset) + i] = static_cast<char>(c.bytes[i]);
    const file_report r = decode_scenery(bytes);
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(r.valid());
    bool named = false;
    for (const problem& p : r.problems)
      named = named || (p.offset == c.named_at && p.text.find(c.words) != std::string::npos);
    EXPECT_TRUE(named) << "want at " << c.named_at << ": " << c.words << "\n" << listed(r);
  }
}

TEST(damage, a_broken_section_still_shows_what_can_be_read) {
  std::string bytes = base_bytes("ils");
  bytes[18] = '\x01';  // the header no longer says where the section is
  const file_report r = decode_scenery(bytes);
  EXPECT_FALSE(r.valid());
  ASSERT_TRUE(r.navaid.has_value());
  EXPECT_EQ(ils, r.navaid->type);
  EXPECT_EQ("IEXA", r.navaid->ident);
  ASSERT_TRUE(r.switches_off.has_value());
  EXPECT_EQ(2, *r.switches_off);
}

TEST(damage, a_broken_exclusion_record_says_nothing_of_what_it_switches_off) {
  std::string bytes = base_bytes("vor");
  // Only the byte in front of the kind is changed. Byte 247 still holds its kind, but with the
  // record unrecognised neither the kind nor the box may be reported, while the NavAid, which lies
  // before it, still is.
  bytes[246] = '\x04';
  const file_report r = decode_scenery(bytes);
  EXPECT_FALSE(r.switches_off.has_value());
  EXPECT_FALSE(r.exclusion.has_value());
  EXPECT_TRUE(r.navaid.has_value());
}

// The lead-in's pointer of a VOR lost: still a VOR section with that pointer
// damaged, not a damaged de-activation.
TEST(damage, a_vor_whose_band_pointer_is_lost_is_still_a_vor) {
  std::string bytes = base_bytes("vor");
  // The byte held 5. At 0 it looks like the filler that a de-activation has at this place, so the
  // kind of section has to be settled by other bytes.
  bytes[177] = '\0';
  const file_report r = decode_scenery(bytes);
  EXPECT_FALSE(r.deactivation);
  ASSERT_TRUE(r.navaid.has_value());
  EXPECT_EQ("EXA", r.navaid->ident);
  ASSERT_EQ(1u, r.problems.size()) << listed(r);
  EXPECT_EQ("the lead-in's offset of the band record is 0, not 5", r.problems.front().text);
}

// A damaged de-activation stays one, placed at the centre of its box as
// the undamaged file is, never at what its zero bytes would say.
TEST(damage, a_damaged_deactivation_is_placed_by_its_box) {
  const file_report whole = decode_scenery(base_bytes("ndb_off"));
  double want_lat = 0, want_lon = 0;
  ASSERT_TRUE(position_of(whole, want_lat, want_lon));
  const struct {
    long offset;
    unsigned char byte;
    const char* words;
  } cases[] = {{176, 0x15, "lead-in of the de-activation filler is 0x15, not 0x01"},
               {177, 0x05, "de-activation filler: byte 177 is 0x05"},
               {200, 0x01, "de-activation filler: byte 200 is 0x01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    std::string bytes = base_bytes("ndb_off");
    bytes[static_cast<std::size_t>(c.offset)] = static_cast<char>(c.byte);
    const file_report r = decode_scenery(bytes);
    EXPECT_TRUE(r.deactivation);
    EXPECT_FALSE(r.navaid.has_value());
    ASSERT_EQ(1u, r.problems.size()) << listed(r);
    EXPECT_NE(std::string::npos, r.problems.front().text.find(c.words)) << listed(r);
    double lat = 0, lon = 0;
    ASSERT_TRUE(position_of(r, lat, lon));
    // Compared without a tolerance: the changed bytes 176, 177 and 200 lie before the box, which
    // comes after byte 247, so both runs compute from the same bytes.
    EXPECT_EQ(want_lat, lat);
    EXPECT_EQ(want_lon, lon);
  }
}

TEST(damage, files_that_cannot_be_read) {
  scratch_dir dir;
  const struct {
    const char* path;
    const char* words;
  } cases[] = {{"scenedb/scenery/none.bgl", "no such file"}, {"scenedb", "a folder"}};
  // Makes the one folder and not scenery inside it, so the first case lacks its parent folder as
  // well as the file, and the second names a folder that exists.
  std::filesystem::create_directory("scenedb");
  for (const auto& c : cases) {
    const file_report r = inspect_file(c.path, c.path);
    EXPECT_FALSE(r.readable);
    EXPECT_FALSE(r.valid());
    ASSERT_EQ(1u, r.problems.size());
    // -1 stands for no place in the file, as 0 would name its first byte.
    EXPECT_EQ(-1, r.problems.front().offset);
    EXPECT_NE(std::string::npos, r.problems.front().text.find(c.words)) << r.problems.front().text;
  }
}

TEST(damage, a_long_file_is_measured_by_its_bytes) {
  scratch_dir dir;
  const navaid_entry e = entry_of(bases[0].row);
  // The whole file is 100266 bytes. The surplus is far longer than a valid file, so the length and
  // the count in the message must both come from the true size.
  write_file("long.bgl", written_file(e) + std::string(100000, 'x'));
  const file_report r = inspect_file("long.bgl", "long.bgl");
  EXPECT_EQ(266 + 100000, r.length);
  ASSERT_EQ(1u, r.problems.size());
  EXPECT_NE(std::string::npos, r.problems.front().text.find("100000 bytes follow"));
}

}  // namespace
