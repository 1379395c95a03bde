// The two forms of the report: the words of the log in the locale's
// characters, and JSON in the shape scripts rely on. Each run is the
// program's own, on files written by the real writers into a scratch
// simulator folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "inspect/inspect.h"
#include "shown.h"
#include "support/support.h"
#include "written.h"

namespace {

const entry_row lon_vor = {"lon", 1,  false, 113.60, 1,    51, 28,    12,           -1,
                           0,     27, 5,     130,    -2.5, 24, "LON", "LONDON VOR", 0};
const entry_row ils = {"ils", 2,   false,  110.30,        1, 47,  12, 36, 1, 9, 41, 24, 20,
                       1.5,   500, "IEXA", "EXAMPLE ILS", 0, 250, 3.0};
// The name is in Windows-1252, as the file holds it: F8 is the letter that UTF-8 writes as C3 B8.
// Each escape ends by itself because r and y are not hex digits.
const entry_row ndb = {"ndb", 3,    false,           350, -1, 33, 56, 40, 1, 151, 10, 5, 25, 0,
                       500,   "EX", "Bj\xF8rn\xF8ya"};
const entry_row off = {"off", 3, true, 283, -1, 33, 56, 40, 1, 151, 10, 5};

// A file of the scratch folder: its path and its bytes.
struct placed_file {
  std::string path, bytes;
};

placed_file written_as(const std::string& path, const entry_row& row) {
  return {path, written_file(entry_of(row))};
}

struct run_output {
  int status = -1;
  std::string out, err;
};

// The program's run on files placed in a scratch simulator folder, with a
// scenery.cfg when cfg is given: args name the files, or none for the
// folder. utf8 as the locale picks it.
run_output run_on(const std::vector<placed_file>& files, const std::vector<std::string>& args,
                  bool utf8 = false, const char* cfg = nullptr) {
  // Declared before the files are written, because their paths are relative to it, and gone when
  // the function returns: a later run finds nothing of an earlier one, so the files must be handed
  // over again.
  scratch_dir dir;
  for (const placed_file& f : files) write_file(f.path, f.bytes);
  if (cfg != nullptr) write_file("scenery.cfg", cfg);
  std::ostringstream out, err;
  run_output r;
  r.status = run_inspect(args, out, err, utf8);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::string text_of(const std::vector<placed_file>& files, bool utf8 = false) {
  std::vector<std::string> args;
  for (const placed_file& f : files) args.push_back(f.path);
  return run_on(files, args, utf8).out;
}

std::string json_of(const std::vector<placed_file>& files) {
  std::vector<std::string> args = {"--json"};
  for (const placed_file& f : files) args.push_back(f.path);
  return run_on(files, args).out;
}

const char registered_cfg[] = "[Area.006]\r\nTitle=Navigational Updates\r\nLayer=6\r\n";

// j must be an object or null: an array's iterator has no key and the library throws. Null yields
// the empty set, so a null box fails the comparison instead of passing. Being a set, it leaves the
// order of keys unchecked.
std::set<std::string> keys(const nlohmann::json& j) {
  std::set<std::string> k;
  for (auto it = j.begin(); it != j.end(); ++it) k.insert(it.key());
  return k;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(json, the_shape_of_each_kind_of_file) {
  const auto j = nlohmann::json::parse(
      json_of({written_as("scenedb/scenery/lon.bgl", lon_vor), written_as("ils.bgl", ils),
               written_as("ndb.bgl", ndb), written_as("off.bgl", off)}));
  // Exact, so it also says that no area is reported when files are named; that key belongs to the
  // run on the folder.
  EXPECT_EQ(std::set<std::string>{"files"}, keys(j));
  ASSERT_EQ(4u, j["files"].size());
  const std::set<std::string> file_keys = {"file", "valid",  "problems", "switches_off",
                                           "box",  "navaid", "length"};
  const std::set<std::string> common = {"type",     "ident",      "name",      "frequency",
                                        "unit",     "latitude",   "longitude", "altitude_m",
                                        "range_nm", "range_units"};
  for (const auto& f : j["files"]) {
    // The full set is wanted of the de-activation too: its navaid is present as null, not left
    // out, so scripts can rely on the key.
    EXPECT_EQ(file_keys, keys(f));
    EXPECT_TRUE(f["valid"].get<bool>());
    EXPECT_TRUE(f["problems"].is_array() && f["problems"].empty());
    EXPECT_EQ((std::set<std::string>{"north", "south", "east", "west"}), keys(f["box"]));
  }

  const auto& vor = j["files"][0];
  EXPECT_EQ("scenedb/scenery/lon.bgl", vor["file"]);
  EXPECT_EQ("VOR/ILS", vor["switches_off"]);
  EXPECT_NEAR(51.472, vor["box"]["north"].get<double>(), 1e-4);
  EXPECT_NEAR(51.468, vor["box"]["south"].get<double>(), 1e-4);
  EXPECT_NEAR(-0.4484, vor["box"]["east"].get<double>(), 1e-4);
  EXPECT_NEAR(-0.4544, vor["box"]["west"].get<double>(), 1e-4);
  // A copy that grows: the VOR adds three keys to the common ones, the ILS below adds two more on
  // top of those, and the NDB starts again from common.
  auto want = common;
  want.insert({"magvar", "code", "channel"});
  EXPECT_EQ(want, keys(vor["navaid"]));
  EXPECT_EQ("VOR", vor["navaid"]["type"]);
  EXPECT_EQ("LON", vor["navaid"]["ident"]);
  EXPECT_EQ("LONDON VOR", vor["navaid"]["name"]);
  EXPECT_EQ(113.6, vor["navaid"]["frequency"].get<double>());
  EXPECT_EQ("MHz", vor["navaid"]["unit"]);
  EXPECT_NEAR(51.47, vor["navaid"]["latitude"].get<double>(), 2e-5);
  EXPECT_NEAR(-0.45139, vor["navaid"]["longitude"].get<double>(), 2e-5);
  EXPECT_EQ(24, vor["navaid"]["altitude_m"]);
  // The range asked for is 130 nm, or 240760 m. The file keeps whole steps of 2048 m: 117 of them
  // are 239616 m, which at 1852 m to the mile is 129.4 nm. The variation -2.5 likewise comes back
  // as -2.49939, so both checks pin what is stored, not what was entered.
  EXPECT_EQ(129.4, vor["navaid"]["range_nm"].get<double>());
  EXPECT_EQ(-2.49939, vor["navaid"]["magvar"].get<double>());
  EXPECT_EQ(0, vor["navaid"]["code"]);

  const auto& i = j["files"][1]["navaid"];
  want.insert({"localizer", "glideslope"});
  EXPECT_EQ(want, keys(i));
  EXPECT_EQ(250.0, i["localizer"].get<double>());
  EXPECT_EQ(3.0, i["glideslope"].get<double>());

  const auto& n = j["files"][2];
  EXPECT_EQ("NDB", n["switches_off"]);
  want = common;
  want.insert("bcd");
  EXPECT_EQ(want, keys(n["navaid"]));
  EXPECT_EQ("kHz", n["navaid"]["unit"]);
  EXPECT_EQ(350.0, n["navaid"]["frequency"].get<double>());
  EXPECT_LT(n["navaid"]["latitude"].get<double>(), 0);
  EXPECT_EQ("Bj\xC3\xB8rn\xC3\xB8ya", n["navaid"]["name"]);

  EXPECT_EQ("NDB", j["files"][3]["switches_off"]);
  EXPECT_TRUE(j["files"][3]["navaid"].is_null());
}

TEST(json, a_broken_file_and_the_area) {
  // A hundred bytes of 07 are wrong from the leading word on, hence the problem at offset 0. No
  // file is named, so the program goes through the folder and adds the area.
  const run_output r = run_on({{"scenedb/scenery/broken.bgl", std::string(100, '\x07')}},
                              {"--json"}, false, registered_cfg);
  EXPECT_EQ(1, r.status);
  const auto j = nlohmann::json::parse(r.out);
  const auto& f = j["files"][0];
  EXPECT_FALSE(f["valid"].get<bool>());
  ASSERT_FALSE(f["problems"].empty());
  EXPECT_EQ(0, f["problems"][0]["offset"]);
  EXPECT_TRUE(f["problems"][0]["text"].is_string());
  EXPECT_TRUE(f["switches_off"].is_null());
  EXPECT_TRUE(f["box"].is_null());
  EXPECT_TRUE(f["navaid"].is_null());
  EXPECT_EQ(true, j["area"]["registered"]);
  EXPECT_EQ(6, j["area"]["number"]);
  EXPECT_EQ(6, j["area"]["layer"]);
  EXPECT_EQ(true, j["area"]["highest_layer"]);
}

TEST(text, one_file_in_the_words_of_the_log) {
  const std::string t = text_of({written_as("ils.bgl", ils)});
  // Each line is looked for by itself, so their order is not checked. The range: 20 nm is 37040 m,
  // 18.09 steps of 2048 m, cut to 18; these are 19.9 nm, and 19 steps would be 21.0.
  for (const char* line :
       {"File ils.bgl: a NavAid update file as korvelix writes it.\n",
        "-  the de-aktivation of any VOR and/or ILS at position N 47\xB0, 12', "
        "36\" ,\n   E 9\xB0, 41', 24\" .\n",
        "-  the creation of a ILS at this position\n", "   Frequency: 110.3 MHz (channel 46) ,\n",
        "   Range: 19.9 nm (stored in steps of 2048 m: 18 steps, 19.9 to 21.0 "
        "nm) ,\n",
        "   MagVar: 1.49963\xB0 ,\n", "   Altitude: 500 m ,\n",
        "   Localizer Direction: 250\xB0 ,\n", "   Glideslope angle: 3\xB0 .\n", "   code: 0\n",
        "   ID: IEXA ,\n", "   Name: EXAMPLE ILS .\n"})
    EXPECT_TRUE(contains(t, line)) << line << "\nin\n" << t;
}

TEST(text, utf8_where_the_locale_is_utf8_else_the_files_windows_1252) {
  const std::vector<placed_file> files = {written_as("ndb.bgl", ndb)};
  // Both runs read the same file bytes; just the flag differs. False sends F8 and B0 as they are,
  // true turns them into C3 B8 and C2 B0.
  const std::string cp1252 = text_of(files, false);
  const std::string utf8 = text_of(files, true);
  EXPECT_TRUE(contains(cp1252, "Bj\xF8rn\xF8ya"));
  EXPECT_TRUE(contains(cp1252, "S 33\xB0, 56', 40\""));
  EXPECT_TRUE(contains(utf8, "Bj\xC3\xB8rn\xC3\xB8ya"));
  EXPECT_TRUE(contains(utf8, "S 33\xC2\xB0, 56', 40\""));
}

// The report of one file shows the ID and the name with their control bytes
// as \xNN, never the bytes themselves.
TEST(text, control_bytes_of_an_id_and_a_name_are_shown_not_sent) {
  entry_row row = ndb;
  row.id = "\x1B[2J";
  row.name = "BELL\x07\x1B]0;x";
  for (const bool utf8 : {false, true}) {
    const std::string t = text_of({written_as("x.bgl", row)}, utf8);
    EXPECT_TRUE(contains(t, "   ID: \\x1B[2J ,\n")) << t;
    EXPECT_TRUE(contains(t, "   Name: BELL\\x07\\x1B]0;x .\n")) << t;
    // Searches the whole report and not only the two lines, so a raw byte printed elsewhere fails
    // too. The doubled backslashes above stand for the four visible characters of an escape such
    // as \x1B.
    EXPECT_FALSE(contains(t, "\x1B")) << t;
    EXPECT_FALSE(contains(t, "\x07")) << t;
  }
}

TEST(text, several_files_make_a_table_and_list_the_problems) {
  const std::string t =
      text_of({written_as("lon.bgl", lon_vor), written_as("off.bgl", off), {"empty.bgl", ""}});
  EXPECT_EQ(0u, t.find("File       Valid  Switches off  NavAid  ID   Frequency  Latitude"));
  // The literal is split after the degree sign because a hex escape takes in any hex digits that
  // follow: B0 and 28 in one piece would be read as a single number.
  EXPECT_TRUE(contains(t,
                       "\nlon.bgl    yes    VOR/ILS       VOR     LON  113.6 MHz  N 51\xB0"
                       "28'12\"  W 0\xB0"
                       "27'05\"    LONDON VOR\n"));
  EXPECT_TRUE(contains(t, "\noff.bgl    yes    NDB           none"));
  EXPECT_TRUE(contains(t, "\nempty.bgl  no     -\n"));
  EXPECT_TRUE(contains(t, "\nProblems:\nempty.bgl:\n   at offset 0: the file is empty"));
}

TEST(text, what_reaches_the_terminal_holds_no_control_character) {
  const struct {
    const char* label;
    // text is for bytes in Windows-1252, name for a name in UTF-8, and the same input can differ:
    // C2 85 is two printable characters in the first and the control U+0085 in the second; E9 is a
    // letter in the first and broken UTF-8 in the second.
    std::string in, text, name;  // shown_text(in), shown_name(in) on Linux
  } cases[] = {
      {"plain", "LONDON VOR", "LONDON VOR", "LONDON VOR"},
      {"escape_sequence", "\x1B[2J\x1B[H", "\\x1B[2J\\x1B[H", "\\x1B[2J\\x1B[H"},
      {"newline_and_del", "a\nb\x7F", "a\\x0Ab\\x7F", "a\\x0Ab\\x7F"},
      // Windows-1252 leaves five bytes to the C1 controls; a name holds them
      // as UTF-8 (U+0085 is C2 85), and any byte that is not UTF-8 is escaped.
      {"c1_bytes", "\x81\x8D\x8F\x90\x9D\x80\xE9", "\\x81\\x8D\\x8F\\x90\\x9D\x80\xE9",
       "\\x81\\x8D\\x8F\\x90\\x9D\\x80\\xE9"},
      {"c1_in_utf8", "x\xC2\x85y", "x\xC2\x85y", "x\\xC2\\x85y"},
      {"utf8_kept", "caf\xC3\xA9 \xCE\x94", "caf\xC3\xA9 \xCE\x94", "caf\xC3\xA9 \xCE\x94"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.text, shown_text(c.in));
#ifndef _WIN32
    EXPECT_EQ(c.name, shown_name(c.in));
#endif
  }
  EXPECT_TRUE(valid_utf8("caf\xC3\xA9"));
  EXPECT_FALSE(valid_utf8("x\xFE"));
  EXPECT_FALSE(valid_utf8("\xED\xA0\x80"));  // a surrogate
  // The length 3 is given so that the zero at the end counts as a byte; without it the string
  // would stop at FE.
  EXPECT_EQ("78fe00", hex_bytes(std::string("x\xFE\0", 3)));
}

// The JSON written file by file is the one the JSON library writes whole: for
// the files named, and for the folder with files and without.
TEST(json, written_file_by_file_it_is_the_same_document) {
  const std::vector<placed_file> files = {written_as("scenedb/scenery/lon.bgl", lon_vor),
                                          written_as("scenedb/scenery/off.bgl", off)};
  // ordered_json keeps the keys as they came; the plain json type would sort them, and the dump
  // could no longer match byte for byte.
  nlohmann::ordered_json whole = {{"files", nlohmann::ordered_json::array()}};
  for (const placed_file& f : files)
    whole["files"].push_back(nlohmann::ordered_json::parse(json_of({f}))["files"][0]);
  EXPECT_EQ(whole.dump(2) + "\n", json_of(files));
  for (const std::vector<placed_file>& list : {files, std::vector<placed_file>{}}) {
    const std::string folder = run_on(list, {"--json"}, false, registered_cfg).out;
    // The folder's document also has the area, so it is held against its own reparsed form: a
    // stray comma fails the parse, and other spacing or line ends fail the comparison. The empty
    // list checks the folder without files.
    EXPECT_EQ(nlohmann::ordered_json::parse(folder).dump(2) + "\n", folder);
  }
}

// A NavAid at 180 degrees W: the file's 24-bit longitude is 0x800000, -2^23
// in two's complement as the writer stores it, which is the meridian that
// the dialogue takes as -180 (it refuses 180): W 180 degrees, in the report
// of a file, in the table and in JSON alike; the same for the centre of a
// de-activation's box.
TEST(text, a_navaid_at_180_degrees_west_is_shown_west) {
  const entry_row rows[] = {
      {"vor", 1, false, 113.60, 1, 51, 29, 14, -1, 180, 0, 0, 130, -2.0, 34, "W180", "WEST"},
      {"ils", 2, false, 110.30, -1,  47,   12,         36, -1,  180,
       0,     0, 20,    1.5,    500, "IW", "WEST ILS", 0,  250, 3.0},
      {"ndb", 3, false, 350, 1, 47, 12, 36, -1, 180, 0, 0, 25, 0, 500, "NW", "WEST NDB"},
      {"off", 1, true, 113.60, -1, 51, 29, 14, -1, 180, 0, 0},
  };
  std::vector<placed_file> files;
  for (const entry_row& row : rows) {
    SCOPED_TRACE(row.label);
    // Under scenedb/scenery so that the run without arguments at the end finds the files as well
    // as the runs that name them.
    const placed_file f = written_as("scenedb/scenery/" + std::string(row.label) + ".bgl", row);
    files.push_back(f);
    const std::string t = text_of({f});
    EXPECT_TRUE(contains(t, "   W 180\xB0, 0', 0\" .\n")) << t;
    if (!row.eliminate) {
      EXPECT_TRUE(contains(t, ", W 180\xB0, 0', 0\" (")) << t;
    }
    EXPECT_FALSE(contains(t, "E 180")) << t;
    const auto j = nlohmann::json::parse(json_of({f}));
    if (!row.eliminate) {
      // Exact, since -2^23 steps of 360/2^24 degrees are -180 with no rounding.
      EXPECT_EQ(-180.0, j["files"][0]["navaid"]["longitude"].get<double>());
    }
  }
  const std::string table = run_on(files, {}).out;
  // Four, one for each row: the de-activation counts too, by the centre of its box.
  EXPECT_EQ(4u, occurrences(table,
                            "  W 180\xB0"
                            "00'00\""))
      << table;
  EXPECT_FALSE(contains(table, "E 180")) << table;
}

}  // namespace
