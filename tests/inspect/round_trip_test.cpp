// What korvelix writes, korvelix-inspect reads back as it was entered: files
// made here by the real writers, and every file the whole-program cases
// expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "format.h"
#include "inspect/report.h"
#include "support/bgl_annotate.h"
#include "support/support.h"
#include "written.h"

namespace fs = std::filesystem;

namespace {

// label, type, de-activation, frequency, latitude (sign, d, m, s), longitude,
// range, MagVar, altitude, ID, name, code, localizer, glideslope.
const entry_row rows[] = {
    {"vor_worked_example", 1, false, 114.20, 1, 47, 12, 36, 1, 9, 41, 24, 50, 1.5, 500, "EXA",
     "EXAMPLE VOR", 3},
    {"ils_worked_example", 2, false, 110.30, 1, 47, 12, 36, 1, 9, 41, 24, 20, 1.5, 500, "IEXA",
     "EXAMPLE ILS",        0, 250,   3.0},
    {"ndb_worked_example", 3, false, 350, 1, 47, 12, 36, 1, 9, 41, 24, 25, 0, 500, "EX",
     "EXAMPLE NDB"},
    {"vor_deactivation", 1, true, 113.60, 1, 52, 18, 0, -1, 1, 5, 30},
    {"ndb_deactivation", 3, true, 283, -1, 33, 56, 40, 1, 151, 10, 5},
    {"ils_deactivation_south_west", 2, true, 109.10, -1, 0, 2, 19, -1, 78, 30, 41},
    // The edges the dialogue admits, from the format's own limits: a changed
    // limit must be followed by the inspector's checks.
    {"vor_lowest_values", 1, false, lowest_mhz, 1, 0, 0, 0, 1, 0, 0, 0, lowest_range, 0.0, 0, "A",
     "B", 0},
    {"vor_highest_channel", 1, false, lowest_mhz + (channel_limit - 1) / channels_per_mhz, -1,
     highest_latitude, 59, 59, -1, -lowest_longitude, 0, 0, highest_range, -179.99, -32768, "WRAP",
     "ON THE DATE LINE", 255},
    {"vor_long_texts", 1, false, 117.95, 1, 89, 59, 59, 1, 179, 59, 59, 254, 179.99, 32767, "ABCDE",
     "ABCDEFGHIJKLMNOPQRSTUVWX", -1},
    {"ils_steep_glideslope",
     2,
     false,
     111.95,
     -1,
     45,
     0,
     1,
     1,
     0,
     0,
     1,
     10,
     -0.004,
     3,
     "ISTP",
     "STEEP",
     7,
     359,
     steepest_glideslope},
    {"ils_flat_glideslope",
     2,
     false,
     108.05,
     1,
     12,
     34,
     56,
     -1,
     0,
     0,
     59,
     2,
     0.01,
     0,
     "IFLT",
     "FLAT",
     9,
     0,
     0.5},
    {"ndb_lowest", 3, false, lowest_khz, -1, 0, 0, 1, 1, 0, 0, 1, lowest_range, 0, -5, "L", "LOW"},
    {"ndb_highest", 3, false, highest_khz, 1, 10, 20, 30, -1, 170, 45, 50, highest_range, 0, 4000,
     "HIGH", "HIGH NDB"},
    {"name_in_windows_1252", 3, false, 316, 1, 74, 30, 7, 1, 19, 5, 10, 50, 0, 20, "BJO",
     "Bj\xF8rn\xF8ya \xB0"},
    // Real NavAids (realdata/navaids.csv; seconds rounded, localizer to whole
    // degrees, altitude to whole metres as the dialogue takes them).
    {"real_vor_lon_london", 1, false, 113.60, 1, 51, 29, 14, -1, 0, 28, 0, 130, -2.243, 34, "LON",
     "London", 0},
    {"real_vor_usu_ushuaia", 1, false, 113.70, -1, 54, 50, 17, -1, 68, 17, 3, 185, 13.115, 28,
     "USU", "Ushuaia", 0},
    {"real_vor_lb_labasa", 1, false, 115.10, -1, 16, 25, 6, 1, 179, 18, 54, 60, 12.001, 10, "LB",
     "Labasa", 7},
    {"real_ndb_aht_amchitka", 3, false, 379, 1, 51, 22, 47, -1, 179, 15, 29, 25, 0, 67, "AHT",
     "Amchitka"},
    {"real_ndb_be_beringovsky", 3, false, 640, 1, 63, 2, 0, 1, 179, 18, 0, 80, 0, 0, "BE",
     "Beringovsky"},
    {"real_ndb_dno_orcadas", 3, false, 295, -1, 60, 43, 2, -1, 44, 46, 1, 50, 0, 0, "DNO",
     "Orcadas Del Sur"},
    {"real_ils_iks_yssy",  2, false, 109.50, -1, 33, 58, 0, 1, 151, 10, 54, 18, 12.4, 4, "IKS",
     "YSSY 16R ILS-cat-I", 0, 167,   3.0},
    {"real_ils_iber_padk", 2, false, 108.90, 1, 51, 52, 38, -1, 176, 39, 38, 18, 6.286, 6, "IBER",
     "PADK 23 ILS-cat-I",  0, 240,   2.75},
    {"real_ils_ilu_lsza", 2, false, 111.50, 1, 46, 0, 41, 1, 8, 54, 50, 18, 1.015, 283, "ILU",
     "LSZA 01 IGS",       0, 18,    6.0},
    {"real_ils_ikn_bikf", 2, false, 111.30, 1, 63, 59, 36, -1, 22, 36, 20, 18, -17.26, 50, "IKN",
     "BIKF 02 ILS-cat-I", 0, 0,     3.0},
};

// Adds no state of its own: the row is the whole input, and written_file makes a scratch folder
// for each call.
class round_trip : public testing::TestWithParam<entry_row> {};

// Takes one row the whole way: entry_of builds the entry, written_file has the real writers store
// it, decode_scenery parses the bytes and expect_entered compares the two.
TEST_P(round_trip, decodes_to_the_entered_values) {
  const navaid_entry e = entry_of(GetParam());
  const std::string bytes = written_file(e);
  // The size is asserted first, so a file of another length stops here instead of raising a string
  // of decoding failures.
  ASSERT_EQ(266u, bytes.size());
  expect_entered(e, decode_scenery(bytes));
}

// The label becomes the last part of the test's name. GoogleTest wants such names unique and made
// of letters, digits and underscores, so a new row's label has to keep to that.
INSTANTIATE_TEST_SUITE_P(written, round_trip, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<entry_row>& p) { return p.param.label; });

// --- the files of the whole-program cases ---------------------------------

std::vector<fs::path> case_files() {
  std::vector<fs::path> files;
  // The path is taken in its generic form, with forward slashes, so that the search for
  // "/expect/after/" works on Windows too. The size test comes before the subtraction of 8, the
  // length of ".bgl.hex", which would wrap round on a shorter path.
  for (const auto& entry : fs::recursive_directory_iterator(KORVELIX_CASES_ROOT)) {
    const std::string p = entry.path().generic_string();
    if (entry.is_regular_file() && p.size() > 8 && p.compare(p.size() - 8, 8, ".bgl.hex") == 0 &&
        p.find("/expect/after/") != std::string::npos)
      files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the failures come out in the same order
  // on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// Gives "" both when the prefix is absent and when nothing follows it. entry_from_log takes "" as
// no match, so a field logged without a value leaves the entry as it was.
std::string after_prefix(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : "";
}

// Degrees, minutes and seconds of a log line: "N 50°, 2', 30\" ,".
void log_position(const std::string& text, std::int16_t& d, std::int16_t& m, std::int16_t& s) {
  // The sign goes onto all three parts, not the degrees alone: "S 33°, 56', 40" gives -33, -56,
  // -40, and with 0 degrees the minutes and seconds still carry the hemisphere.
  const int sign = text[0] == 'S' || text[0] == 'W' ? -1 : 1;
  int dd = 0, mm = 0, ss = 0;
  // Reading starts after the letter and its blank. The degree sign is matched as the single
  // Windows-1252 byte B0, so a log converted to UTF-8 would yield the degrees and leave minutes
  // and seconds at 0.
  std::sscanf(text.c_str() + 2, "%d\xB0, %d', %d", &dd, &mm, &ss);
  d = static_cast<std::int16_t>(sign * dd);
  m = static_cast<std::int16_t>(sign * mm);
  s = static_cast<std::int16_t>(sign * ss);
}

// The entered values, as the log beside the file tells them in words.
bool entry_from_log(const std::string& log, navaid_entry& e) {
  std::istringstream in(log);
  std::string line;
  bool any = false;
  // De-activation is assumed until a creation line clears the flag, so a log that holds both kinds
  // of line ends as a creation.
  e.eliminate = true;
  while (std::getline(in, line)) {
    // A log with CRLF line ends leaves the carriage return on the line; it must go before the text
    // is copied into the ID or the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string v;
    if (!(v = after_prefix(line, "-  the de-aktivation of any ")).empty()) {
      any = true;
      // Here whatever is not an NDB becomes type 1. A creation line further down replaces this
      // with the exact type, which is how an ILS gets its 2.
      e.navtyp = v.rfind("NDB", 0) == 0 ? 3 : 1;
      // 13 is the length of " at position ", so the text handed on begins with the hemisphere
      // letter.
      log_position(v.substr(v.find(" at position ") + 13), e.g0glat, e.g0mlat, e.g0slat);
    } else if (!(v = after_prefix(line, "   E ")).empty() || line.rfind("   W ", 0) == 0) {
      // Only the three blanks are cut off, not the whole prefix, because log_position needs the E
      // or W for its sign.
      log_position(line.substr(3), e.g0glon, e.g0mlon, e.g0slon);
    } else if (!(v = after_prefix(line, "-  the creation of a ")).empty()) {
      e.eliminate = false;
      e.navtyp = v.rfind("VOR", 0) == 0 ? 1 : v.rfind("ILS", 0) == 0 ? 2 : 3;
    } else if (!(v = after_prefix(line, "   Frequency: ")).empty()) {
      // std::stod stops at the first character that is not part of the number, so a unit after the
      // value does no harm; a line with no number at all throws and fails the test.
      e.freq = std::stod(v);
    } else if (!(v = after_prefix(line, "   Range: ")).empty()) {
      e.range = static_cast<std::int16_t>(std::stoi(v));
    } else if (!(v = after_prefix(line, "   MagVar: ")).empty()) {
      e.magvar = std::stod(v);
    } else if (!(v = after_prefix(line, "   Altitude: ")).empty()) {
      e.alt = static_cast<std::int16_t>(std::stoi(v));
    } else if (!(v = after_prefix(line, "   Localizer Direction: ")).empty()) {
      e.locg = static_cast<std::int16_t>(std::stoi(v));
    } else if (!(v = after_prefix(line, "   Glideslope angle: ")).empty()) {
      e.glangle = std::stod(v);
    } else if (!(v = after_prefix(line, "   code: ")).empty()) {
      e.code = static_cast<std::int16_t>(std::stoi(v));
    } else if (!(v = after_prefix(line, "   ID: ")).empty()) {
      // At most 5 bytes are copied and no terminator is written. The caller must have filled the
      // field with blanks, or the bytes after a short ID would be undefined.
      std::memcpy(e.fsid, v.c_str(), std::min<std::size_t>(5, v.size()));
    } else if (!(v = after_prefix(line, "   Name: ")).empty()) {
      std::memcpy(e.fsname, v.c_str(), std::min<std::size_t>(24, v.size()));
    }
  }
  // True only if a de-activation line was met; the other lines fill in fields but do not make the
  // text count as a log.
  return any;
}

// "# entered: navtyp=1, g0glat=-16, ..., freq=115.1, eliminate=False": the
// signed position, which the log cannot give for 0 degrees south or west.
void entry_from_comment(const std::string& hex, navaid_entry& e) {
  // A de-activation log names no frequency; the file's title line does.
  std::smatch m;
  const std::string title = hex.substr(0, hex.find('\n'));
  // Looks at the first line alone and only for a de-activation, so that a frequency read from a
  // creation's log is not overwritten. A title with "113.60 MHz" gives 113.6.
  if (e.eliminate && std::regex_search(title, m, std::regex("([0-9]+(\\.[0-9]+)?) (MHz|kHz)")))
    e.freq = std::stod(m[1]);
  const auto at = hex.find("# entered: ");
  if (at == std::string::npos) return;
  // 11 is the length of "# entered: ". If the comment is the last line and has no newline, the
  // computed length is huge and substr cuts it at the end of the text.
  std::istringstream in(hex.substr(at + 11, hex.find('\n', at) - at - 11));
  std::string item;
  std::map<std::string, std::string> v;
  while (std::getline(in, item, ',')) {
    const auto eq = item.find('=');
    // Blanks before the key are dropped but the value is kept as it stands: " g0glat=-16" is
    // stored as "g0glat" with "-16". Items without an equals sign are passed over.
    if (eq != std::string::npos)
      v[item.substr(item.find_first_not_of(' '), eq - item.find_first_not_of(' '))] =
          item.substr(eq + 1);
  }
  // Writes a field only when the comment names it, so the values from the log stay for the rest.
  auto i16 = [&](const char* k, std::int16_t& out) {
    if (v.count(k)) out = static_cast<std::int16_t>(std::stoi(v[k]));
  };
  i16("navtyp", e.navtyp);
  i16("g0glat", e.g0glat);
  i16("g0mlat", e.g0mlat);
  i16("g0slat", e.g0slat);
  i16("g0glon", e.g0glon);
  i16("g0mlon", e.g0mlon);
  i16("g0slon", e.g0slon);
  // Comes after the title's frequency on purpose: a freq item in the comment wins over it.
  if (v.count("freq")) e.freq = std::stod(v["freq"]);
  // The text must be exactly "True"; other values, "False" among them, mean a creation.
  if (v.count("eliminate")) e.eliminate = v["eliminate"] == "True";
}

// Whether the case's folder held these bytes before its run already.
bool produced_before(const fs::path& hex_path, const std::string& bytes) {
  // The path must contain "/expect/after/", as those from case_files do; its 14 characters are
  // skipped to get the path inside the case. For "a/expect/after/x.bgl.hex" the earlier file is
  // "a/before/x.bgl.hex" or, with the last 4 characters cut off, the binary "a/before/x.bgl".
  const std::string p = hex_path.generic_string();
  const auto at = p.find("/expect/after/");
  const std::string rel = p.substr(at + 14);
  const fs::path before = fs::path(p.substr(0, at)) / "before";
  const fs::path plain = before / rel.substr(0, rel.size() - 4);
  // When the hex form exists it decides alone, and the binary form is not looked at.
  if (fs::exists(before / rel)) return from_hex(read_file((before / rel).string())) == bytes;
  return fs::exists(plain) && read_file(plain.string()) == bytes;
}

TEST(round_trip, every_file_of_the_whole_program_cases) {
  const auto files = case_files();
  // With a wrong root the loop below would run zero times and check nothing, hence the hard stop.
  ASSERT_FALSE(files.empty()) << "no .bgl.hex under " << KORVELIX_CASES_ROOT;
  int checked = 0;
  for (const fs::path& hex_path : files) {
    SCOPED_TRACE(hex_path.string());
    const std::string hex = read_file(hex_path.string());
    const std::string bytes = from_hex(hex);
    const file_report r = decode_scenery(bytes);
    if (bytes.empty()) {
      // A run that stopped in its checks leaves the file empty.
      EXPECT_FALSE(r.valid());
      // An assertion, not an expectation, because front() on an empty list is undefined.
      ASSERT_FALSE(r.problems.empty());
      EXPECT_EQ(0, r.problems.front().offset);
      continue;
    }
    if (produced_before(hex_path, bytes)) {
      // Not made by the case's run: the file it had before, kept.
      EXPECT_TRUE(r.valid());
      continue;
    }
    navaid_entry e;
    // Both text fields start as blanks because entry_from_log copies just the characters it finds,
    // and expect_entered strips the trailing blanks again.
    std::memset(e.fsid, ' ', 5);
    std::memset(e.fsname, ' ', 24);
    std::string log_path = hex_path.string();
    // Swaps the 8 characters of ".bgl.hex" for ".log", so "x.bgl.hex" is paired with "x.log" in
    // the same folder.
    log_path.replace(log_path.size() - 8, 8, ".log");
    const bool logged = fs::exists(log_path) && entry_from_log(read_file(log_path), e);
    // Has to follow the log: its signed degrees replace the log's, and its title search depends on
    // the eliminate flag that the log has set.
    entry_from_comment(hex, e);
    if (!logged) {
      // No log to tell what was entered: the file must still be sound.
      EXPECT_TRUE(r.valid());
      continue;
    }
    expect_entered(e, r);
    ++checked;
  }
  // Counts only files compared with a log, so the test fails if most of them slip into the
  // branches above that merely look at validity.
  EXPECT_GT(checked, 20);
}

}  // namespace
