// The scenery file, byte for byte, from the worked examples of the format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "console.h"
#include "dialogue/dialogue.h"
#include "durable_file.h"
#include "file_io.h"
#include "scenery/writers.h"
#include "support/support.h"

namespace {

const char bgl[] = "scenedb/scenery/t.bgl";

// A VOR at 47 12 36 N, 9 41 24 E on 114.20 MHz: the position in simulator
// units, shared by every case.
fs_values example_position() {
  fs_values f;
  f.glatplusfs32 = 5468734, f.glatminusfs32 = 5024212;
  f.glonplusfs32 = 139467132, f.glonminusfs32 = 91745273;
  f.channel = 124;
  f.glatminusfs16 = 9812, f.glatplusfs16 = 10681;
  f.glatfs24h = 40, f.glatfs24l = 1796, f.glonfs24h = 6, f.glonfs24l = -7166;  // 58370
  f.nexclfs32 = 5246695, f.sexclfs32 = 5246251;
  f.eexclfs32 = 115641994, f.wexclfs32 = 115570411;
  return f;
}

struct body_case {
  const char* name;
  std::int16_t navtyp;
  bool eliminate;
  std::int16_t code, fsrange, fsmagvar, locnfs16, bcdfreq;
  double glangle;
  const char* fsid;
  const char* fsname;
  const char* rows;  // offsets 176..245
};

// clang-format off
const body_case body_cases[] = {
  {"VOR", 1, false, 3, 45, 273, 0, 0x0114, 0.0, "EXA  ", "EXAMPLE VOR             ",
   "176: 01 05 00 00 00 15 54 26 B9 29 0F 00 00 00 00 04\n"
   "192: 2D 11 01 03 04 07 28 02 E4 06 F4 01 00 00 45 58\n"
   "208: 41 20 20 45 58 41 4D 50 4C 45 20 56 4F 52 20 20\n"
   "224: 20 20 20 20 20 20 20 20 20 20 20 00 00 00 00 00\n"
   "240: 00 00 00 00 00 00"},
  {"ILS", 2, false, 0, 18, 273, -20025 /* 45511 */, 0x0110, 3.0, "IEXA ", "EXAMPLE ILS             ",
   "176: 01 05 00 00 00 15 54 26 B9 29 0F 00 00 00 00 05\n"
   "192: 12 11 01 00 04 07 28 02 E4 06 F4 01 C7 B1 49 45\n"
   "208: 58 41 20 45 58 41 4D 50 4C 45 20 49 4C 53 20 20\n"
   "224: 20 20 20 20 20 20 20 20 20 20 20 04 07 28 02 E4\n"
   "240: 06 F4 01 CB 1A 00"},
  {"NDB", 3, false, 0, 22, 0, 0, 0x0350, 0.0, "EX   ", "EXAMPLE NDB             ",
   "176: 15 54 26 B9 29 0A 00 00 00 00 04 50 03 00 04 07\n"
   "192: 28 02 E4 06 F4 01 16 45 58 20 20 20 45 58 41 4D\n"
   "208: 50 4C 45 20 4E 44 42 20 20 20 20 20 20 20 20 20\n"
   "224: 20 20 20 20 00 00 00 00 00 00 00 00 00 00 00 00\n"
   "240: 00 00 00 00 00 00"},
  // A de-activation reads none of the values, so they are left nonsense here.
  {"NDB de-activation", 3, true, 77, 77, 77, 77, 77, 77.0, "?????", "????????????????????????",
   "176: 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
   "192: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
   "208: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
   "224: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
   "240: 00 00 00 00 00 00"},
};
// clang-format on

const char header_rows[] =
    "0: 01 00 3E 72 53 00 D4 A9 4C 00 7C 19 50 08 F9 EB\n"
    "16: 77 05 B0 00 00 00 7C 00 7C 00";

const char exclusion_rows[] =
    "246: 03 02 00 E7 0E 50 00 2B 0D 50 00 8A 8E E4 06 EB\n"
    "262: 76 E3 06 00";

// The entry and its simulator values for one case, written to name.
void entry_of(const body_case& c, const char* name, navaid_entry& e, fs_values& f) {
  f = example_position();
  if (c.navtyp == 3) f.channel = -1;
  f.fsrange = c.fsrange, f.fsmagvar = c.fsmagvar, f.locnfs16 = c.locnfs16, f.bcdfreq = c.bcdfreq;
  e.navtyp = c.navtyp, e.eliminate = c.eliminate, e.code = c.code, e.glangle = c.glangle;
  e.alt = 500;
  std::snprintf(e.fsid, sizeof e.fsid, "%s", c.fsid);
  std::snprintf(e.fsname, sizeof e.fsname, "%s", c.fsname);
  std::snprintf(e.fname, sizeof e.fname, "%s", name);
}

void write_whole_file(const body_case& c) {
  navaid_entry e;
  fs_values f;
  entry_of(c, "t.bgl", e, f);
  ASSERT_EQ(nullptr, write_scenery_file(e, f, log_text(e)));
}

TEST(scenery_file, header_section_and_exclusion_of_each_kind) {
  for (const auto& c : body_cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_whole_file(c);
    const std::string got = read_file(bgl);
    ASSERT_EQ(266u, got.size());
    EXPECT_EQ(c.rows, hex_rows(got, 176, 246));

    // The header names the section by type alone, de-activation or not.
    const bool ndb = c.navtyp == 3;
    EXPECT_EQ(ndb ? "18: 00 00 00 00 FF FF FF FF" : "18: B0 00 00 00 7C 00 7C 00",
              hex_rows(got.substr(0, 26), 18, 26));
    EXPECT_EQ(ndb ? "78: B0 00 00 00" : "78: 00 00 00 00", hex_rows(got, 78, 82));
    EXPECT_EQ("114: F6 00 00 00", hex_rows(got, 114, 118));
    EXPECT_EQ(ndb ? "247: 04 00" : "247: 02 00", hex_rows(got, 247, 249));
  }
}

TEST(scenery_file, vor_worked_example_whole) {
  scratch_dir dir;
  write_whole_file(body_cases[0]);
  const std::string got = read_file(bgl);
  ASSERT_EQ(266u, got.size());
  EXPECT_EQ(header_rows, hex_rows(got, 0, 26));
  std::string zeros(176, '\0');
  zeros.replace(114, 4, "\xF6\0\0\0", 4);
  EXPECT_EQ(hex_rows(zeros, 26, 176), hex_rows(got, 26, 176));
  EXPECT_EQ(exclusion_rows, hex_rows(got, 246, 266));
}

TEST(scenery_file, header_is_176_bytes) {
  navaid_entry e;
  e.navtyp = 1;
  std::ostringstream out;
  make_header(out, e, example_position());
  ASSERT_EQ(176u, out.str().size());
  EXPECT_EQ(header_rows, hex_rows(out.str(), 0, 26));
}

TEST(scenery_file, glideslope_value_keeps_its_low_16_bits) {
  const struct {
    double angle;
    const char* bytes;  // offsets 243, 244
  } cases[] = {
      {3.0, "243: CB 1A"},
      {30.0, "243: FF FF"},
      {45.0, "243: 09 6A"},
      {200.0, "243: E3 50"},  // -44829 in two's complement
      // The product 18935.999999999996 from the correctly rounded sine; glibc's
      // sin, one ulp higher, would reach 18936.
      {8.3066034428063613, "243: F7 49"},
      // Huge angles: the whole double range reduces exactly.
      {3e17, "243: DB 88"},
      {1e300, "243: 3B E1"},
      {1.7976931348623157e308, "243: D7 FD"},
  };
  for (const auto& a : cases) {
    scratch_dir dir;
    body_case c = body_cases[1];
    c.glangle = a.angle;
    write_whole_file(c);
    EXPECT_EQ(a.bytes, hex_rows(read_file(bgl), 243, 245)) << a.angle;
  }
}

// A link in place of the scenery file or the log is replaced by the new
// file; what it names is never written.
TEST(scenery_file, a_link_is_replaced_not_written_through) {
  scratch_dir dir;
  write_file("elsewhere", "not the scenery file");
  ASSERT_EQ(0, symlink("../../elsewhere", "scenedb/scenery/t.bgl"));
  ASSERT_EQ(0, symlink("/dev/full", "scenedb/scenery/t.log"));
  write_whole_file(body_cases[0]);
  EXPECT_EQ(266u, read_file(bgl).size());
  EXPECT_NE("", read_file("scenedb/scenery/t.log"));
  EXPECT_EQ("not the scenery file", read_file("elsewhere"));
  EXPECT_FALSE(std::ifstream("scenedb/scenery/t.bgl.korvelix-new").good());
}

}  // namespace

namespace {

// Another run may plant a link at the temporary name after it was cleared
// and before the file is made there: the new file is then not made at all,
// and neither what the link names nor a file where a dangling link points
// is written.
TEST(durable_file, a_link_at_the_temporary_name_is_never_written_through) {
  scratch_dir dir;
  write_file("elsewhere", "not the scenery file");
  const std::string temp = temp_name("scenedb/scenery/t.bgl");
  for (const char* named : {"../../elsewhere", "../../nowhere"}) {
    SCOPED_TRACE(named);
    ASSERT_EQ(0, symlink(named, temp.c_str()));
    os_file f = os_file::create_new(temp);
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(f.write_all("x", 1));
    EXPECT_EQ("not the scenery file", read_file("elsewhere"));
    EXPECT_FALSE(std::ifstream("nowhere").good());
    ASSERT_EQ(0, unlink(temp.c_str()));
  }
}

}  // namespace
