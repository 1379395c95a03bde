// korvelix-import as its users run it, in a throwaway simulator folder, on
// the real extracts of both data sets. Its files are compared byte for byte
// with what korvelix writes for the answers it prints.
// KORVELIX_IMPORT_BINARY, KORVELIX_BINARY and KORVELIX_LAUNCHER point the
// tests at another build (the Windows one under Wine). The runs are made in a
// user's usual UTF-8 locale, whatever the caller's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "encodings/cp1252.h"
#include "gzip_bytes.h"
#include "import_run.h"
#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const std::string realdata = KORVELIX_REALDATA;
const std::string ourairports = realdata + "/ourairports_navaids_extract.csv";
const std::string earth_nav = realdata + "/earth_nav_810_extract.dat";

// The real navaids.csv as a station CSV, the way a user would prepare it in
// a spreadsheet: MagVar west positive, whole metres, whole degrees.
std::string station_csv_from_navaids() {
  std::istringstream in(read_file(realdata + "/navaids.csv"));
  std::string line;
  std::getline(in, line);
  std::string csv =
      "type,ident,name,latitude,longitude,frequency,range_nm,magvar,altitude_m,localizer,"
      "glideslope,code,deactivate,file\n";
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::string field;
    std::istringstream l(line);
    for (int k = 0; k < 11 && std::getline(l, field, ','); ++k) f.push_back(field);
    if (f.size() < 11) continue;
    const auto negated = [](const std::string& v) {
      return v.empty() ? v : v[0] == '-' ? v.substr(1) : "-" + v;
    };
    const auto whole = [](const std::string& v) {
      return v.empty() ? v : std::to_string(std::lround(std::stod(v)) % 360);
    };
    const std::string metres = f[6].empty() ? "" : std::to_string(std::lround(std::stod(f[6])));
    csv += f[0] + "," + f[1] + "," + f[2] + "," + f[3] + "," + f[4] + "," + f[5] + "," + f[8] +
           "," + negated(f[7]) + "," + metres + "," + whole(f[9]) + "," + f[10] + ",,,\n";
  }
  return csv;
}

// Every station the import writes from file is replayed through korvelix
// with the answers the import gives for it; both folders must then hold the
// same bytes. Under a launcher, every step-th station (korvelix under Wine
// takes a while to start).
void expect_korvelix_writes_the_same(const std::string& file, std::size_t least) {
  sim_folder imported("import-eq"), dialogue("import-dialogue");
  const throwaway_dir work("import-answers");
  const result listed = imported.run("--json --all " + quoted(file));
  ASSERT_LE(listed.status, 1) << listed.err;
  const nlohmann::json report = nlohmann::json::parse(listed.out);
  const result written = imported.run("--all " + quoted(file));
  ASSERT_LE(written.status, 1) << written.err;

  const std::size_t step = importer().launched() ? 10 : 1;
  std::string script;
  std::vector<std::string> names;
  std::size_t index = 0;
  for (const auto& s : report["stations"]) {
    if ((s["state"] != "new" && s["state"] != "replaced") || index++ % step != 0) continue;
    std::string answers;
    for (const auto& a : s["answers"]) answers += utf8_to_cp1252(a.get<std::string>()) + "\n";
    const std::string base = s["answers"].back().get<std::string>();
    write_file((work.path() / (base + ".answers")).string(), answers);
    script += program_under_test(KORVELIX_DEFAULT_BINARY).command() + " < " +
              quoted((work.path() / (base + ".answers")).string()) + " > /dev/null || echo " +
              base + "\n";
    names.push_back(base);
  }
  ASSERT_GE(names.size() * step, least) << "stations written";
  write_file((work.path() / "replay.sh").string(), script);
  EXPECT_EQ(0, run_shell("cd " + quoted(dialogue.path().string()) + " && sh " +
                         quoted((work.path() / "replay.sh").string()) + " > " +
                         quoted((work.path() / "failed").string())));
  EXPECT_EQ("", read_file((work.path() / "failed").string())) << "korvelix runs that failed";
  for (const std::string& base : names) {
    for (const char* ext : {".bgl", ".log"}) {
      const std::string ours = read_file((imported.scenery() / (base + ext)).string());
      const std::string theirs = read_file((dialogue.scenery() / (base + ext)).string());
      EXPECT_FALSE(ours.empty()) << base << ext;
      EXPECT_TRUE(ours == theirs) << base << ext << " differs from korvelix's";
    }
  }
  // The same registration as korvelix's.
  EXPECT_EQ(read_file((dialogue.path() / "scenery.cfg").string()),
            read_file((imported.path() / "scenery.cfg").string()));
  EXPECT_EQ(read_file((dialogue.path() / "scenery.org").string()),
            read_file((imported.path() / "scenery.org").string()));
}

TEST(equivalence, every_ourairports_station_as_korvelix_writes_it) {
  expect_korvelix_writes_the_same(ourairports, 400);
}

TEST(equivalence, every_earth_nav_station_as_korvelix_writes_it) {
  expect_korvelix_writes_the_same(earth_nav, 800);
}

TEST(equivalence, every_station_of_a_station_csv_as_korvelix_writes_it) {
  throwaway_dir dir("import-csv");
  const std::string csv = (dir.path() / "stations.csv").string();
  write_file(csv, station_csv_from_navaids());
  expect_korvelix_writes_the_same(csv, 55);
}

// The 810 extract in a newer layout, line for line: the terminal (the
// airport, or ENRT) and a region after the ident, positions with one more
// decimal; from 1150 on a localizer's field holds a magnetic course * 360
// before its true bearing; in 1200 every other NDB's seventh field is its
// BFO flag.
std::string nav_in_layout(const std::string& text810, const std::string& version) {
  std::istringstream in(text810);
  std::string out, line;
  const bool magnetic = version != "1100", bfo = version == "1200";
  const std::string sep = version == "1150" ? "\t" : "  ", end = bfo ? "\r\n" : "\n";
  std::size_t number = 0, ndbs = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (number == 2) line.replace(0, 3, version);
    if (number <= 2 || w.size() < 8) {
      out += line + end;
      continue;
    }
    const int code = std::stoi(w[0]);
    const bool runway = code >= 4 && code <= 9;
    std::string field7 = w[6];
    if (magnetic && (code == 4 || code == 5)) {
      const long whole = std::stol(field7.substr(0, field7.find('.')));
      field7 = std::to_string(((whole + 3) % 360) * 360 + whole) + field7.substr(field7.find('.'));
    }
    if (bfo && code == 2 && ndbs++ % 2 == 0) field7 = "1.000";
    std::string row = w[0] + sep + w[1] + "0" + sep + w[2] + "0";
    for (std::size_t k = 3; k < 6; ++k) row += sep + w[k];
    row += sep + field7 + sep + w[7];
    const std::size_t name_word = runway ? 10 : 8;
    if (runway)
      row += sep + w[8] + sep + w[8].substr(0, 2) + sep + w[9];
    else
      row += sep + "ENRT" + sep + "ZZ";
    // The name as it stands, blanks and all.
    std::size_t at = 0;
    for (std::size_t k = 0; k < name_word && k < w.size(); ++k)
      at = line.find(w[k], at) + w[k].size();
    const std::size_t name = line.find_first_not_of(" \t", at);
    if (name != std::string::npos) row += sep + line.substr(name);
    out += row + end;
  }
  return out;
}

// Each newer layout, and the 1200 one packed, gives the files, the report
// and the messages that the 810 extract gives. From 1150 on an ILS takes
// its MagVar from its magnetic course, which 810 does not have: those
// layouts are compared with one MagVar given for every ILS, and their
// courses are checked on their own below.
TEST(equivalence, the_810_extract_in_each_newer_layout_writes_the_same_files) {
  // The record names each input's layout and file: its file names the same.
  const std::string record = "scenedb/scenery/korvelix-import.csv";
  const auto record_as_names = [&record](std::map<std::string, std::string> all) {
    std::string names;
    std::istringstream lines(all[record]);
    for (std::string line; std::getline(lines, line);)
      names += line.substr(0, line.find(',')) + "\n";
    all[record] = names;
    return all;
  };
  const std::string text = read_file(earth_nav);
  for (const char* version : {"1100", "1150", "1200", "1200 packed"}) {
    const std::string given = std::string(version) == "1100" ? "" : "--magvar=2.5 ";
    sim_folder from810("import-810");
    const result want = from810.run("--all --date=2026-06-01 " + given + quoted(earth_nav));
    ASSERT_EQ(1, want.status) << want.err;
    sim_folder sim("import-layout");
    const std::string layout = nav_in_layout(text, std::string(version).substr(0, 4));
    const std::string input =
        (sim.path() / ".." / (sim.path().filename().string() + ".dat")).string();
    write_file(input, std::string(version).size() > 4 ? gzipped(layout) : layout);
    const result got = sim.run("--all --date=2026-06-01 " + given + quoted(input));
    fs::remove(input);
    EXPECT_EQ(want.status, got.status) << version;
    EXPECT_EQ(want.out, got.out) << version;
    std::string err = got.err;
    for (std::size_t at; (at = err.find(input)) != std::string::npos;)
      err.replace(at, input.size(), earth_nav);
    EXPECT_EQ(want.err, err) << version;
    EXPECT_TRUE(record_as_names(from810.files()) == record_as_names(sim.files()))
        << version << ": other files than from the 810 extract";
  }
}

// The converted layout's magnetic course is the true heading's whole
// degrees plus 3: an ILS's MagVar is then 3 less the heading's fraction.
TEST(magvar, an_ils_of_1150_takes_its_magnetic_course) {
  sim_folder sim("import-course");
  const std::string input =
      (sim.path() / ".." / (sim.path().filename().string() + ".dat")).string();
  write_file(input, nav_in_layout(read_file(earth_nav), "1150"));
  const result r = sim.run("--list --airport=EGLL " + quoted(input));
  fs::remove(input);
  EXPECT_EQ(0, r.status) << r.err;
  // 09L: true heading 89.691, magnetic course 92: 2.309.
  EXPECT_NE(std::string::npos, r.out.find("iaa-ils-egll-09l: MagVar 2.3 (magnetic course)\n"))
      << r.out;
}

TEST(runs, list_and_json_write_nothing) {
  sim_folder sim("import-list");
  const auto before = sim.files();
  const result list = sim.run("--list --country=GB " + quoted(ourairports));
  EXPECT_EQ(0, list.status) << list.err;
  EXPECT_NE(std::string::npos, list.out.find("lon-vor.bgl")) << list.out;
  const result json = sim.run("--json --all " + quoted(earth_nav));
  EXPECT_EQ(1, json.status) << "four stations are refused";
  EXPECT_TRUE(nlohmann::json::accept(json.out));
  EXPECT_TRUE(before == sim.files());
}

// A de-activation asks for no ident or name: the table and the JSON show the
// row's.
TEST(runs, a_deactivation_is_listed_with_the_rows_ident_and_name) {
  sim_folder sim("import-off");
  const fs::path csv = sim.path() / ".." / (sim.path().filename().string() + ".csv");
  write_file(csv.string(),
             "type,ident,name,latitude,longitude,frequency,deactivate\n"
             "NDB,OLD,Old beacon,51.5,-0.5,400,y\n");
  const result list = sim.run("--list " + quoted(csv.string()));
  EXPECT_EQ(0, list.status) << list.err;
  EXPECT_EQ(std::string::npos, list.out.find('\0'));
  EXPECT_NE(std::string::npos, list.out.find("NDB  OLD   Old beacon ")) << list.out;
  const result json = sim.run("--json " + quoted(csv.string()));
  const nlohmann::json station = nlohmann::json::parse(json.out)["stations"][0];
  EXPECT_EQ("OLD", station["ident"]);
  EXPECT_EQ("Old beacon", station["name"]);
  fs::remove(csv);
}

TEST(runs, more_than_500_stations_need_a_selection) {
  sim_folder sim("import-many");
  const auto before = sim.files();
  const result r = sim.run(quoted(earth_nav));
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "korvelix-import: 880 stations without a selection: choose with --ident, --country, "
      "--airport, --region, --box or --type, or give --all\n",
      r.err);
  EXPECT_TRUE(before == sim.files());
}

// A station CSV of n NDBs, each with a name of its own.
std::string ndbs(std::size_t n) {
  std::string csv = "type,ident,name,latitude,longitude,frequency,range_nm\n";
  for (std::size_t k = 1; k <= n; ++k) {
    const std::string number = std::to_string(k);
    csv += "NDB,N" + std::string(4 - number.size(), '0') + number + ",Beacon,50,10,400,25\n";
  }
  return csv;
}

struct limit_case {
  const char* name;
  std::size_t stations;
  std::string args;
  bool written;
};
void PrintTo(const limit_case& c, std::ostream* os) { *os << c.name; }

class unselected_limit : public testing::TestWithParam<limit_case> {};

// 500 stations without a selection are written; one more needs --all.
TEST_P(unselected_limit, is_500_stations) {
  const limit_case& c = GetParam();
  sim_folder sim("import-limit");
  const fs::path csv = sim.path() / ".." / (sim.path().filename().string() + ".csv");
  write_file(csv.string(), ndbs(c.stations));
  const auto before = sim.files();
  const result r = sim.run(c.args + " " + quoted(csv.string()));
  fs::remove(csv);
  if (c.written) {
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(std::to_string(c.stations) +
                  " written (0 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over; "
                  "area \"Navigational Updates\" registered.\n",
              r.out);
    EXPECT_EQ(before.size() + 2 * c.stations + 2, sim.files().size())
        << "files, the record and the backup";
  } else {
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("korvelix-import: " + std::to_string(c.stations) +
                  " stations without a selection: choose with --ident, --country, --airport, "
                  "--region, --box or --type, or give --all\n",
              r.err);
    EXPECT_TRUE(before == sim.files());
  }
}

INSTANTIATE_TEST_SUITE_P(stations, unselected_limit,
                         testing::Values(limit_case{"at_500", 500, "", true},
                                         limit_case{"at_501", 501, "", false},
                                         limit_case{"at_501_with_all", 501, "--all", true}),
                         [](const testing::TestParamInfo<limit_case>& i) {
                           return std::string(i.param.name);
                         });

// --range takes 1 to 255 nm, as the range prompt does; anything else is a
// usage error before any input is read.
TEST(runs, range_takes_1_to_255) {
  sim_folder sim("import-range");
  const fs::path csv = sim.path() / ".." / (sim.path().filename().string() + ".csv");
  write_file(csv.string(), "type,ident,name,latitude,longitude,frequency\nNDB,X,X,50,10,400\n");
  for (const char* range : {"1", "255"}) {
    const result r =
        sim.run("--answers --range=" + std::string(range) + " " + quoted(csv.string()));
    EXPECT_EQ(0, r.status) << range << ": " << r.err;
    EXPECT_EQ("3\n50\n0\n0\n10\n0\n0\n400\nn\n" + std::string(range) + "\n0\nX\nX\ny\nx-ndb\n",
              r.out)
        << range;
  }
  for (const char* range : {"0", "256", "-1"}) {
    const result r =
        sim.run("--answers --range=" + std::string(range) + " " + quoted(csv.string()));
    EXPECT_EQ(2, r.status) << range;
    EXPECT_EQ("", r.out) << range;
    EXPECT_EQ(0u, r.err.rfind("korvelix-import: --range takes 1 to 255 nm\nUsage: ", 0))
        << range << ": " << r.err;
  }
  fs::remove(csv);
}

// File names that differ only in letter case name one file where the
// simulator runs: the later station is refused, the earlier one written.
TEST(runs, file_names_that_differ_only_in_case_collide) {
  sim_folder sim("import-names");
  const fs::path csv = sim.path() / ".." / (sim.path().filename().string() + ".csv");
  write_file(csv.string(),
             "type,ident,name,latitude,longitude,frequency,range_nm,file\n"
             "NDB,A,Alpha,50,10,400,25,Muc\n"
             "NDB,B,Bravo,51,11,401,25,MUC\n");
  const result r = sim.run(quoted(csv.string()));
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      csv.string() + ":3: NDB B refused: file name MUC also made for " + csv.string() + ":2\n",
      r.err);
  EXPECT_EQ(
      "1 written (0 replaced), 1 refused, 0 not written, 0 damaged, 0 passed over; area "
      "\"Navigational Updates\" registered.\n",
      r.out);
  EXPECT_EQ((std::set<std::string>{"Muc.bgl", "Muc.log", "korvelix-import.csv"}),
            sim.scenery_names());
  fs::remove(csv);
}

struct selection_case {
  const char* what;
  std::string args;
  int selected;  // stations of the OurAirports extract
};
void PrintTo(const selection_case& c, std::ostream* os) { *os << c.what; }

class selection : public testing::TestWithParam<selection_case> {};

TEST_P(selection, chooses_the_stations) {
  sim_folder sim("import-select");
  const result r = sim.run("--json " + GetParam().args + " " + quoted(ourairports));
  ASSERT_LE(r.status, 1) << r.err;
  EXPECT_EQ(GetParam().selected, nlohmann::json::parse(r.out)["selected"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(
    options, selection,
    testing::Values(selection_case{"country", "--country=NZ", 65},
                    selection_case{"countries_and_type", "--country=nz,ec --type=vor", 35},
                    selection_case{"idents_in_any_case", "--ident=lon,AQ", 2},
                    selection_case{"airport", "--airport=EGLL", 1},
                    selection_case{"type", "--type=ndb", 265},
                    // New Zealand without the Chatham Islands, east of 180.
                    selection_case{"box", "--box=-47.5,166,-34,179", 64},
                    selection_case{"box_across_180", "--box=-50,175,-30,-175", 22},
                    selection_case{"box_and_type", "--box=-50,175,-30,-175 --type=vor", 6}),
    [](const testing::TestParamInfo<selection_case>& i) { return std::string(i.param.what); });

// A station keeps its name whatever else is selected; importing again
// replaces its files instead of adding new ones.
TEST(runs, names_are_stable_and_a_second_run_replaces) {
  sim_folder sim("import-again");
  const result gb = sim.run("--country=GB " + quoted(ourairports));
  ASSERT_EQ(0, gb.status) << gb.err;
  const auto first = sim.files();
  const result all = sim.run("--all " + quoted(ourairports));
  EXPECT_EQ(1, all.status) << "two NDBs below 200 kHz are refused";
  const auto second = sim.files();
  for (const auto& [name, bytes] : first) {
    if (name == "scenedb/scenery/korvelix-import.csv") continue;  // it lists more now
    EXPECT_TRUE(second.count(name) == 1 && second.at(name) == bytes) << name;
  }
  const result again = sim.run("--country=GB " + quoted(ourairports));
  EXPECT_EQ(0, again.status);
  EXPECT_NE(std::string::npos,
            again.out.find("138 written (138 replaced), 0 refused, 0 not written, 0 damaged, 39 "
                           "passed over; area \"Navigational Updates\" already registered.\n"))
      << again.out;
  EXPECT_EQ(second.size(), sim.files().size());
}

// Files of a name that exist in another letter case are the ones replaced,
// as korvelix replaces them, in a folder installed for Windows.
TEST(runs, files_in_another_letter_case_are_replaced_in_place) {
  sim_folder sim("import-case");
  fs::rename(sim.path() / "scenedb" / "scenery", sim.path() / "scenedb" / "SCENERY");
  fs::rename(sim.path() / "scenedb", sim.path() / "SCENEDB");
  const fs::path folder = sim.path() / "SCENEDB" / "SCENERY";
  write_file((folder / "LON-VOR.BGL").string(), "old");
  write_file((folder / "Lon-Vor.Log").string(), "old");
  const result r = sim.run("--ident=LON,AQ " + quoted(ourairports));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("replaced lon-vor.bgl and lon-vor.log\n")) << r.out;
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  EXPECT_EQ((std::set<std::string>{"LON-VOR.BGL", "Lon-Vor.Log", "aq-ndb.bgl", "aq-ndb.log",
                                   "korvelix-import.csv"}),
            names);
  EXPECT_EQ(266u, read_file((folder / "LON-VOR.BGL").string()).size());
}

TEST(runs, a_refused_station_is_named_with_its_row_and_reason) {
  sim_folder sim("import-refused");
  const result r = sim.run("--ident=NIR,LON " + quoted(ourairports));
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(ourairports + ":328: NDB NIR refused: frequency 165 kHz: NDBs take 200 to 999 kHz\n",
            r.err);
  EXPECT_TRUE(fs::exists(sim.scenery() / "lon-vor.bgl"));
}

TEST(runs, a_damaged_line_is_named_and_the_rest_read) {
  sim_folder sim("import-damaged");
  std::string text = read_file(earth_nav);
  // Line 10 cut after its frequency.
  std::size_t at = 0;
  for (int line = 1; line < 10; ++line) at = text.find('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  const std::string row = text.substr(at, end - at);
  text.replace(at, end - at, row.substr(0, 38));
  const std::string damaged =
      (sim.path() / ".." / (sim.path().filename().string() + ".dat")).string();
  write_file(damaged, text);
  const result r = sim.run("--type=ndb " + quoted(damaged));
  fs::remove(damaged);
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos,
            r.err.find(damaged + ":10: damaged row: row 2 has 4 fields, at least 8 expected\n"))
      << r.err;
  EXPECT_NE(std::string::npos,
            r.out.find("379 written (0 replaced), 3 refused, 0 not written, 1 damaged, 0 passed "
                       "over, 2 duplicates; area \"Navigational Updates\" registered.\n"))
      << r.out;
}

TEST(runs, an_input_of_no_known_format_writes_nothing) {
  sim_folder sim("import-unknown");
  const auto before = sim.files();
  const result r = sim.run(quoted(realdata + "/scenery_fsw_alts5.cfg") + " " + quoted(ourairports));
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("korvelix-import: " + realdata +
                "/scenery_fsw_alts5.cfg: neither an OurAirports navaids.csv, an X-Plane or "
                "FlightGear nav.dat nor "
                "a station CSV (see the template)\n",
            r.err);
  EXPECT_TRUE(before == sim.files());
}

// An input that is missing, a folder or a pipe is named with the reason, and
// nothing waits on the pipe.
TEST(runs, an_input_that_cannot_be_read_is_named_with_its_reason) {
  sim_folder sim("import-unreadable");
  fs::create_directory(sim.path() / "folder.csv");
  const bool fifo = !importer().launched() &&
                    run_shell("mkfifo " + quoted((sim.path() / "pipe.csv").string())) == 0;
  const auto before = sim.files();
  std::vector<std::pair<std::string, std::string>> cases = {
      {"missing.csv", "there is no such file"}, {"folder.csv", "it is a folder"}};
  if (fifo) cases.push_back({"pipe.csv", "it is not a regular file"});
  for (const auto& [name, reason] : cases) {
    const result r = sim.run(quoted(ourairports) + " " + name);
    EXPECT_EQ(2, r.status) << name;
    EXPECT_EQ("korvelix-import: " + name + ": cannot be read: " + reason + "\n", r.err);
  }
  EXPECT_TRUE(before == sim.files());
}

// Whatever the input, the importer stays within 64 MB of address space: a
// row of 100 million commas is a damaged row, packed zeros stop at the
// unpacked limit, a file beyond the limit is refused with its size, five
// million damaged rows are counted beyond the first thousand.
TEST(runs, memory_stays_bounded_whatever_the_input) {
  if (importer().launched()) GTEST_SKIP() << "the address space limit would bind the launcher";
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "needs prlimit";
  sim_folder sim("import-memory");
  const std::string limit = "prlimit --as=64000000 ";
  if (sim.run("--version", limit).status != 0)
    GTEST_SKIP() << "this build does not start in 64 MB of address space (a sanitizer's build)";
  const fs::path dir = sim.path() / "..";
  const std::string tag = sim.path().filename().string();
  const std::string commas = (dir / (tag + "-commas.csv")).string(),
                    zeros = (dir / (tag + "-zeros.csv.gz")).string(),
                    large = (dir / (tag + "-large.dat")).string();
  ASSERT_EQ(
      0,
      run_shell("{ echo type,ident,name,latitude,longitude,frequency,range_nm; head -c 100000000 "
                "/dev/zero | tr '\\000' ,; printf '\\nNDB,A,A,1,1,400,25\\n'; } > " +
                quoted(commas)));
  ASSERT_EQ(0, run_shell("{ echo type,latitude,longitude,frequency; head -c 314572800 /dev/zero; "
                         "} | gzip -1 > " +
                         quoted(zeros)));
  ASSERT_EQ(0, run_shell("truncate -s 314572800 " + quoted(large)));
  const std::string rows = (dir / (tag + "-rows.csv")).string();
  ASSERT_EQ(0,
            run_shell("{ echo type,latitude,longitude,frequency; yes NDB | head -n 5000000; } > " +
                      quoted(rows)));

  const result row = sim.run("--list " + quoted(commas), limit);
  EXPECT_EQ(1, row.status) << row.err;
  EXPECT_EQ(commas + ":2: damaged row: a line longer than 64 KiB\n", row.err);
  EXPECT_NE(std::string::npos, row.out.find("a-ndb.bgl")) << row.out;
  const result packed = sim.run("--list " + quoted(zeros), limit);
  EXPECT_EQ(2, packed.status);
  EXPECT_EQ("korvelix-import: " + zeros + ": cannot be read: it unpacks to more than 256 MiB\n",
            packed.err);
  const result big = sim.run("--list " + quoted(large), limit);
  EXPECT_EQ(2, big.status);
  EXPECT_EQ("korvelix-import: " + large +
                ": cannot be read: it is larger than 256 MiB (314572800 bytes)\n",
            big.err);
  // Five million damaged rows: the first thousand listed, the rest counted.
  const result damaged = sim.run("--list " + quoted(rows), limit);
  EXPECT_EQ(1, damaged.status);
  EXPECT_EQ(1001u, split_lines(damaged.err).size());
  EXPECT_NE(std::string::npos,
            damaged.err.find(rows + ":1001: damaged row: 1 fields where the header has 4\n" + rows +
                             ": 4999000 more damaged rows, not listed\n"))
      << damaged.err.substr(damaged.err.size() - 300);
  for (const std::string& f : {commas, zeros, large, rows}) fs::remove(f);
}

// A disk that fills part-way, as a file size limit makes it (the program
// ignores SIGXFSZ, so a write beyond the limit fails): a VOR's log is
// longer than an NDB's, so the NDBs' files fit and the first VOR's log does
// not, nor does the record of the NDBs. Every file is old or whole, and no
// station is reported written whose record line is not on the disk: the
// NDBs' files are in place, said not written.
TEST(runs, a_disk_that_fills_part_way_leaves_every_file_old_or_whole) {
  if (importer().launched())
    GTEST_SKIP() << "a file size limit on the launcher limits its own files too";
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "needs prlimit";
  sim_folder sim("import-full");
  write_file((sim.path() / "scenery.cfg").string(), "[Area.001]\r\nTitle=Base\r\nLayer=1\r\n");
  const std::string old_vor = "an earlier file";
  write_file((sim.scenery() / "lon-vor.bgl").string(), old_vor);
  const result r = sim.run("--ident=AQ,ATF,LON,BBA " + quoted(ourairports), "prlimit --fsize=400 ");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(old_vor, read_file((sim.scenery() / "lon-vor.bgl").string()));
  EXPECT_FALSE(fs::exists(sim.scenery() / "lon-vor.log"));
  EXPECT_FALSE(fs::exists(sim.scenery() / "korvelix-import.csv"));
  for (const auto& [name, bytes] : sim.files())
    EXPECT_EQ(std::string::npos, name.find("korvelix-new")) << name;
  for (const char* ndb : {"aq-ndb", "atf-ndb"})
    EXPECT_EQ(266u, read_file((sim.scenery() / (std::string(ndb) + ".bgl")).string()).size())
        << ndb;
  // Standard error is a file under the same limit: its first line is whole.
  EXPECT_EQ(0u, r.err.find(ourairports +
                           ":14: aq-ndb not written: the files are in place, but the record "
                           "korvelix-import.csv cannot be written\n"))
      << r.err;
  // Nothing was written whole, so no list of what was heads the summary.
  EXPECT_EQ(0u, r.out.find("0 written (0 replaced), 0 refused, 4 not written")) << r.out;
}

struct usage_case {
  const char* what;
  std::string args;
  std::string message;
};
void PrintTo(const usage_case& c, std::ostream* os) { *os << c.what; }

class usage_error : public testing::TestWithParam<usage_case> {};

// A command line that selects nothing by mistake, or a value of no meaning,
// is named and ends the run with status 2 before anything is read or
// written; the usage follows the message.
TEST_P(usage_error, is_named_with_status_2) {
  const usage_case& c = GetParam();
  sim_folder sim("import-usage");
  const auto before = sim.files();
  const result r = sim.run(c.args + " " + quoted(ourairports));
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(0u, r.err.rfind("korvelix-import: " + c.message + "\nUsage: korvelix-import ", 0))
      << r.err;
  EXPECT_TRUE(before == sim.files());
}

INSTANTIATE_TEST_SUITE_P(
    options, usage_error,
    testing::Values(
        usage_case{"empty_country", "--country= --type=vor", "--country needs a value"},
        usage_case{"empty_ident", "--ident=", "--ident needs a value"},
        usage_case{"empty_type", "--type=", "--type needs a value"},
        usage_case{"empty_airport", "--airport=", "--airport needs a value"},
        usage_case{"empty_value_apart", "--country ''", "--country needs a value"},
        usage_case{"empty_item", "--country=GB,,DE", "--country has an empty item in GB,,DE"},
        usage_case{"empty_last_item", "--ident=LON,", "--ident has an empty item in LON,"},
        usage_case{"empty_first_item", "--airport=,EGLL", "--airport has an empty item in ,EGLL"},
        usage_case{"unknown_type", "--type=vor,dme", "--type takes vor, ndb and ils, not DME"},
        usage_case{"box_south_above_north", "--box=52,-1,50,1",
                   "--box: south 52 is above north 50"},
        usage_case{"box_empty_item", "--box=50,,52,1",
                   "--box takes S,W,N,E in decimal degrees (south not above north)"}),
    [](const testing::TestParamInfo<usage_case>& i) { return std::string(i.param.what); });

struct check_case {
  const char* what;
  std::function<void(const sim_folder&)> setup;
  bool as_nobody;  // a mode that root would pass by
  std::string message;
};
void PrintTo(const check_case& c, std::ostream* os) { *os << c.what; }

class folder_check : public testing::TestWithParam<check_case> {};

// The checks korvelix makes before it writes, with its messages: a run that
// fails one ends with status 1 and leaves every file as it was, none added.
TEST_P(folder_check, ends_the_run_before_any_file_is_written) {
  const check_case& c = GetParam();
  nobody_run user;
  if (c.as_nobody) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
      GTEST_SKIP() << "needs root and setpriv to run as an unprivileged user";
    user = as_nobody(importer());
    if (!user.missing.empty()) FAIL() << user.missing;
  }
  sim_folder sim("import-check", user.parent);
  write_file((sim.path() / "stations.csv").string(),
             "type,ident,name,latitude,longitude,frequency,range_nm\nNDB,A,Alpha,50,10,400,25\n");
  if (c.as_nobody) {
    ASSERT_EQ(0, run_shell("chmod -R a+rwX " + quoted(sim.path().string())));
  }
  c.setup(sim);
  const auto before = sim.files();
  const result r = sim.run("stations.csv", user.prefix);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("korvelix-import: " + c.message + ": nothing written\n", r.err);
  EXPECT_TRUE(before == sim.files());
  ASSERT_EQ(0, run_shell("chmod -R u+rwX " + quoted(sim.path().string())));
  for (const auto& e : fs::recursive_directory_iterator(sim.path()))
    EXPECT_EQ(std::string::npos, e.path().string().find("korvelix-new")) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    folders, folder_check,
    testing::Values(
        check_case{"no_scenery_folder", [](const sim_folder& s) { fs::remove(s.scenery()); }, false,
                   "Cannot open output file"},
        check_case{"no_scenedb", [](const sim_folder& s) { fs::remove_all(s.path() / "scenedb"); },
                   false, "Cannot open output file"},
        check_case{"no_scenery_cfg",
                   [](const sim_folder& s) { fs::remove(s.path() / "scenery.cfg"); }, false,
                   "File SCENERY.CFG not found"},
        check_case{"scenery_cfg_a_folder",
                   [](const sim_folder& s) {
                     fs::remove(s.path() / "scenery.cfg");
                     fs::create_directory(s.path() / "scenery.cfg");
                   },
                   false, "File SCENERY.CFG not found"},
        check_case{
            "scenery_cfg_unreadable",
            [](const sim_folder& s) { fs::permissions(s.path() / "scenery.cfg", fs::perms::none); },
            true, "File SCENERY.CFG not found"},
        check_case{"scenery_folder_read_only",
                   [](const sim_folder& s) { fs::permissions(s.scenery(), fs::perms(0555)); }, true,
                   "Cannot open output file"}),
    [](const testing::TestParamInfo<check_case>& i) { return std::string(i.param.what); });

// Two imports started together in one folder, one of them a part of the
// other: the later waits for the earlier, so the folder ends as the two
// runs one after the other leave it: every scenery file with its log, one
// block, one record, no temporary file.
TEST(runs, two_imports_at_once_leave_the_folder_as_one_run_does) {
  // The lock lets one run after the other, in either order: the record then
  // lists the stations in the order they were written, and the names of the
  // second run give way to those the first recorded.
  std::vector<std::map<std::string, std::string>> serial;
  for (const auto& order : {std::vector<std::string>{"--country=GB", "--country=GB,DE"},
                            std::vector<std::string>{"--country=GB,DE", "--country=GB"}}) {
    sim_folder alone("import-alone");
    for (const std::string& args : order)
      ASSERT_EQ(0, alone.run(args + " " + quoted(ourairports)).status);
    serial.push_back(alone.files());
  }
  for (int pair = 0; pair < 2; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    sim_folder sim("import-pair");
    const auto run = [&](const std::string& args, const std::string& tag) {
      const std::string out = (sim.path() / ".." / (sim.path().filename().string() + tag)).string();
      return "(" + importer().command() + " " + args + " " + quoted(ourairports) + " > " +
             quoted(out) + " 2>&1; echo $? >> " + quoted(out) + ")";
    };
    ASSERT_EQ(0,
              run_shell("cd " + quoted(sim.path().string()) + " && (" + run("--country=GB", ".gb") +
                        " & " + run("--country=GB,DE", ".both") + " & wait)"));
    for (const char* tag : {".gb", ".both"}) {
      const fs::path out = sim.path() / ".." / (sim.path().filename().string() + tag);
      EXPECT_TRUE(ends_with(read_file(out.string()), "\n0\n")) << read_file(out.string());
      fs::remove(out);
    }
    const auto got = sim.files();
    for (const auto& [name, bytes] : got)
      if (ends_with(name, ".bgl")) {
        EXPECT_EQ(1u, got.count(name.substr(0, name.size() - 4) + ".log")) << name;
      }
    EXPECT_TRUE(serial[0] == got || serial[1] == got)
        << got.size() << " files, " << serial[0].size() << " one after the other";
  }
}

// A list whose last byte is 0x1A, registered by korvelix, then by
// korvelix-import, then by korvelix again: one block, in front of the 0x1A,
// and the backup the list as it was before the first run. An area that an
// earlier version appended behind a 0x1A is found: nothing is appended.
TEST(runs, a_list_ending_in_0x1a_gets_one_block_in_front_of_it_from_either_program) {
  sim_folder sim("import-0x1a");
  const std::string real = read_file((sim.path() / "scenery.cfg").string());
  ASSERT_NE('\x1A', real.back());
  const std::string cfg = real + "\x1A";
  write_file((sim.path() / "scenery.cfg").string(), cfg);
  const std::string answers = std::string(KORVELIX_E2E_BASES) + "/navtest/input";
  const auto korvelix = [&] {
    return run_shell("cd " + quoted(sim.path().string()) + " && " +
                     program_under_test(KORVELIX_DEFAULT_BINARY).command() + " < " +
                     quoted(answers) + " > /dev/null");
  };
  ASSERT_EQ(0, korvelix());
  const std::string registered = read_file((sim.path() / "scenery.cfg").string());
  ASSERT_EQ(real, registered.substr(0, real.size()));
  const std::string block = registered.substr(real.size());
  EXPECT_EQ(0u, block.find("\r\n\r\n[Area.")) << block;
  EXPECT_EQ('\x1A', block.back());
  EXPECT_EQ(1u, occurrences(block, "Title=Navigational Updates\r\n")) << block;
  const result r = sim.run("--ident=AQ " + quoted(ourairports));
  EXPECT_EQ(0, r.status) << r.out << r.err;
  ASSERT_EQ(0, korvelix());
  EXPECT_EQ(registered, read_file((sim.path() / "scenery.cfg").string()));
  EXPECT_EQ(cfg, read_file((sim.path() / "scenery.org").string()));

  // As an earlier version left it: the block behind the 0x1A.
  const std::string earlier = cfg + block.substr(0, block.size() - 1);
  write_file((sim.path() / "scenery.cfg").string(), earlier);
  fs::remove(sim.path() / "scenery.org");
  const result again = sim.run("--ident=ATF " + quoted(ourairports));
  EXPECT_EQ(0, again.status) << again.out << again.err;
  EXPECT_TRUE(ends_with(again.out, "area \"Navigational Updates\" already registered.\n"))
      << again.out;
  EXPECT_EQ(earlier, read_file((sim.path() / "scenery.cfg").string()));
  EXPECT_FALSE(fs::exists(sim.path() / "scenery.org"));
}

// A limit below the size of the real list: the station and the record are
// written, the backup is not, and the run says so with status 1, never
// killed (status 153); no temporary file stays, and the list is as it was.
TEST(runs, a_file_size_limit_below_the_list_is_a_write_error_with_no_temporary_left) {
  if (importer().launched())
    GTEST_SKIP() << "a file size limit on the launcher limits its own files too";
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "needs prlimit";
  sim_folder sim("import-fsize");
  const std::string cfg = read_file((sim.path() / "scenery.cfg").string());
  ASSERT_GT(cfg.size(), 1000u);
  // One station, so that its record (603 bytes) fits.
  const result r = sim.run("--ident=AQ " + quoted(ourairports), "prlimit --fsize=1000 ");
  EXPECT_EQ(1, r.status) << r.out << r.err;
  EXPECT_TRUE(ends_with(r.out,
                        "area \"Navigational Updates\" not registered: Cannot write file "
                        "SCENERY.ORG.\n"))
      << r.out;
  std::set<std::string> names;
  for (const auto& [name, bytes] : sim.files()) names.insert(name);
  EXPECT_EQ((std::set<std::string>{"scenedb/scenery/aq-ndb.bgl", "scenedb/scenery/aq-ndb.log",
                                   "scenedb/scenery/korvelix-import.csv", "scenery.cfg"}),
            names);
  EXPECT_EQ(cfg, read_file((sim.path() / "scenery.cfg").string()));
}

// An input file beside the simulator folder, removed with the test.
class input_file {
 public:
  input_file(const sim_folder& sim, const std::string& name, const std::string& text)
      : path_((sim.path() / ".." / (sim.path().filename().string() + "-" + name)).string()) {
    write_file(path_, text);
  }
  ~input_file() { fs::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const char nav_head[] = "I\n810 Version - test\n\n";

// The OurAirports and earth_nav extracts of the same regions together: each
// station is written once, from the first input given; the rows of the
// second that are the same station are listed as its duplicates, and the
// status is that of the refusals alone.
TEST(duplicates, two_data_sets_of_one_region_write_each_station_once) {
  sim_folder sim("import-dup");
  const result r = sim.run("--all " + quoted(ourairports) + " " + quoted(earth_nav));
  EXPECT_EQ(1, r.status) << "three NDBs below 200 kHz are refused";
  EXPECT_NE(std::string::npos,
            r.out.find("897 written (0 replaced), 3 refused, 0 not written, 0 damaged, 853 passed "
                       "over, 393 duplicates; area \"Navigational Updates\" registered.\n"))
      << r.out;
  EXPECT_NE(std::string::npos,
            r.err.find(earth_nav + ":6: NDB AP duplicate of " + ourairports +
                       ":12: frequency 371 / 370 kHz; range 25 / 20 nm; name \"Aberporth\" / "
                       "\"ABERPORTH NDB\"\n"))
      << r.err;
  const result json = sim.run("--json --all " + quoted(ourairports) + " " + quoted(earth_nav));
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(393, report["duplicates"].get<int>());
  // No two stations written are one: of a type and ident, 10 NM apart at
  // least (an ILS: its file names its airport and runway).
  struct written {
    std::string key;
    double lat, lon;
  };
  std::vector<written> all;
  std::set<std::string> files;
  for (const auto& s : report["stations"]) {
    if (s["state"] == "duplicate" || s["state"] == "refused") continue;
    const auto& a = s["answers"];
    const auto degrees = [&a](std::size_t i) {
      const std::string d = a[i].get<std::string>();
      const double v = std::fabs(std::stod(d)) + std::stod(a[i + 1].get<std::string>()) / 60 +
                       std::stod(a[i + 2].get<std::string>()) / 3600;
      return d[0] == '-' ? -v : v;
    };
    const std::string type = s["type"], ident = s["ident"];
    std::string key = type + " " + ident.substr(0, ident.find_last_not_of(' ') + 1);
    if (type == "ILS") key += " " + s["file"].get<std::string>();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    all.push_back({key, degrees(1), degrees(4)});
    EXPECT_TRUE(files.insert(s["file"].get<std::string>()).second) << s["file"];
  }
  EXPECT_EQ(897u, all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (all[i].key != all[j].key) continue;
      const double rad = 3.14159265358979323846 / 180, dlat = (all[j].lat - all[i].lat) * rad,
                   dlon = (all[j].lon - all[i].lon) * rad;
      const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                       std::cos(all[i].lat * rad) * std::cos(all[j].lat * rad) *
                           std::sin(dlon / 2) * std::sin(dlon / 2);
      EXPECT_GT(2 * 6371 * std::asin(std::sqrt(h)), 18.52) << all[i].key;
    }
}

// Two rows of one station in one file (elevation 0 and 201 ft): one file,
// the second row a duplicate, status 0.
TEST(duplicates, two_rows_of_one_station_in_one_file_write_it_once) {
  sim_folder sim("import-opz");
  const input_file in(sim, "opz.dat",
                      std::string(nav_head) +
                          "2  50.88000000  006.33000000      0   305  25    0.0 OPZ  OPZ NDB\n"
                          "2  50.88000000  006.33000000    201   305  25    0.0 OPZ  OPZ NDB\n"
                          "99\n");
  const result r = sim.run(quoted(in.path()));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(in.path() + ":5: NDB OPZ duplicate of " + in.path() + ":4: elevation 0 / 61 m\n",
            r.err);
  EXPECT_EQ(
      "1 written (0 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over, 1 duplicate; "
      "area \"Navigational Updates\" registered.\n",
      r.out);
  EXPECT_EQ((std::set<std::string>{"opz-ndb.bgl", "opz-ndb.log", "korvelix-import.csv"}),
            sim.scenery_names());
}

// An ILS-only import of an airport whose VOR stands in the localizer's
// de-activation box: the VOR is named with its distance and counted; an NDB
// there is in the other section, a VOR just north of the box is untouched.
TEST(side_effects, an_ils_only_import_names_the_vor_its_file_switches_off) {
  sim_folder sim("import-lebl");
  const input_file in(
      sim, "lebl.dat",
      std::string(nav_head) +
          "3  41.28400000  002.07600000     20 11670 130    0.0 BCN  BARCELONA VOR-DME\n"
          "2  41.28300000  002.07500000     20   348  50    0.0 BL   BARCELONA NDB\n"
          "4  41.28288900  002.07447200     15 10970  18     245.000 IBL  LEBL 25R ILS-cat-III\n"
          "6  41.29122200  002.09725000     15 10970  10  300245.000 IBL  LEBL 25R GS\n"
          "3  41.28600000  002.07447200      0 11000 130    1.0 FAR  FAR VOR\n"
          "99\n");
  const result r = sim.run("--type=ils --date=2026-01-01 " + quoted(in.path()));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("korvelix-import: warning: ibl-ils-lebl-25r switches off VOR BCN (" + in.path() +
                ":4), 0.19 km away\n",
            r.err);
  EXPECT_EQ(
      "ibl-ils-lebl-25r: MagVar -2 (model 2025 at 2026-01-01)\n"
      "1 written (0 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over, 1 switched "
      "off; area \"Navigational Updates\" registered.\n",
      r.out);
  const nlohmann::json off = nlohmann::json::parse(
      sim.run("--json --type=ils --date=2026-01-01 " + quoted(in.path())).out)["switched_off"];
  ASSERT_EQ(1u, off.size()) << off;
  EXPECT_EQ("BCN", off[0]["ident"]);
  EXPECT_EQ("ibl-ils-lebl-25r", off[0]["file"]);
  // Written too, the VOR is no side effect.
  const result both = sim.run("--type=ils,vor --date=2026-01-01 " + quoted(in.path()));
  EXPECT_EQ("", both.err);
}

// Each station's MagVar source in --json, and a date outside the model's
// validity said once.
TEST(magvar, json_names_each_source_and_a_date_beyond_the_model_is_said_once) {
  sim_folder sim("import-magvar");
  const result r = sim.run("--json --airport=EDAC,EDDF --date=2031-06-01 " + quoted(earth_nav));
  EXPECT_EQ(
      "korvelix-import: 2031-06-01 lies outside the 2025-2030 validity of the magnetic model: "
      "its MagVar is extrapolated\n",
      r.err);
  std::set<std::string> sources;
  const nlohmann::json report = nlohmann::json::parse(r.out);
  for (const auto& s : report["stations"]) sources.insert(s["magvar_source"].get<std::string>());
  EXPECT_EQ((std::set<std::string>{"model 2025 at 2031-06-01"}), sources);
  const result vor = sim.run("--json --ident=LON " + quoted(ourairports));
  EXPECT_EQ("declared", nlohmann::json::parse(vor.out)["stations"][0]["magvar_source"]);
  const result bad = sim.run("--date=2026-02-30 " + quoted(earth_nav));
  EXPECT_EQ(2, bad.status);
  EXPECT_EQ(0u, bad.err.rfind("korvelix-import: --date takes a day as YYYY-MM-DD\n", 0)) << bad.err;
}

struct unmatched_case {
  const char* what;
  std::string args;
  std::vector<std::string> inputs;
  std::string error;  // empty: the run goes on
};
void PrintTo(const unmatched_case& c, std::ostream* os) { *os << c.what; }

class unmatched : public testing::TestWithParam<unmatched_case> {};

// A selection that no input given can satisfy is a usage error naming the
// option and the formats; nothing is written.
TEST_P(unmatched, selection_is_a_usage_error) {
  const unmatched_case& c = GetParam();
  sim_folder sim("import-unmatched");
  const input_file csv(sim, "stations.csv",
                       "type,ident,name,latitude,longitude,frequency,range_nm\n"
                       "NDB,X,X,50,10,400,25\n");
  std::string files;
  for (const std::string& f : c.inputs)
    files += " " + quoted(f == "oa" ? ourairports : f == "xp" ? earth_nav : csv.path());
  const auto before = sim.files();
  const result r = sim.run(c.args + files);
  if (c.error.empty()) {
    EXPECT_LE(r.status, 1) << r.err;
  } else {
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("korvelix-import: " + c.error + "\n", r.err);
    EXPECT_EQ("", r.out);
  }
  EXPECT_TRUE(before == sim.files());
}

INSTANTIATE_TEST_SUITE_P(
    options, unmatched,
    testing::Values(
        unmatched_case{"country_on_earth_nav",
                       "--list --country=IT",
                       {"xp"},
                       "--country cannot match: no countries in earth_nav.dat 810"},
        unmatched_case{"country_on_earth_nav_and_csv",
                       "--list --country=IT",
                       {"xp", "csv"},
                       "--country cannot match: no countries in earth_nav.dat 810 and station CSV"},
        unmatched_case{"country_with_ourairports", "--list --country=GB", {"xp", "oa"}, ""},
        unmatched_case{"ils_on_ourairports",
                       "--type=ils",
                       {"oa"},
                       "--type cannot match: no ILS in OurAirports navaids.csv"},
        unmatched_case{"ils_or_vor_on_ourairports", "--list --type=ils,vor", {"oa"}, ""},
        unmatched_case{"region_on_ourairports",
                       "--region=LE",
                       {"oa"},
                       "--region cannot match: no ICAO regions in OurAirports navaids.csv"},
        unmatched_case{"region_on_810",
                       "--region=LE",
                       {"xp", "csv"},
                       "--region cannot match: no ICAO regions in earth_nav.dat 810 and station "
                       "CSV"},
        unmatched_case{"airport_on_csv",
                       "--airport=EGLL",
                       {"csv"},
                       "--airport cannot match: no airports in station CSV"}),
    [](const testing::TestParamInfo<unmatched_case>& i) { return std::string(i.param.what); });

// Each output in its own characters, piped: the table and the messages in
// the locale's (UTF-8 under a UTF-8 locale, Windows-1252 under another),
// JSON in UTF-8 and the answers in the Windows-1252 that korvelix reads,
// whatever the locale. The Windows build writes a redirected table and its
// messages as korvelix writes its console, in Windows-1252 in any locale
// (read here as UTF-8, see sim_folder::run).
TEST(output, each_output_in_its_own_characters) {
  sim_folder sim("import-encoding");
  const fs::path csv = sim.path() / ".." / (sim.path().filename().string() + ".csv");
  write_file(csv.string(),
             "type,ident,name,latitude,longitude,frequency,range_nm\n"
             "NDB,MUE,M\xC3\x9CNCHEN,48.5,11.5,400,25\n"
             "NDB,\xC3\x9C"
             "1,Low,48,11,100,25\n");
  const bool windows = importer().launched();
  struct encoding_case {
    const char* what;
    std::string args, locale;
    std::vector<std::string> out;
    std::string err;
  };
  const std::string utf8_row =
      "M\xC3\x9CNCHEN                  N 48\xC2\xB0, 30', 0\" E 11\xC2\xB0, 30', 0\"";
  // Under another locale: Windows-1252 (the Windows build's, read as UTF-8).
  const std::string other_row = windows ? utf8_row : utf8_to_cp1252(utf8_row);
  const std::string json_name = "\"name\": \"M\xC3\x9CNCHEN",
                    json_degrees = "\"N 48\xC2\xB0, 30', 0\\\"\"";
  const std::string answers = "M\xDCNCHEN\ny\nmue-ndb\n";
  const std::string refused =
      ":3: NDB \xC3\x9C"
      "1 refused: ";
  const std::string other_refused = windows ? refused : utf8_to_cp1252(refused);
  const std::vector<encoding_case> cases = {
      {"list_utf8", "--list", "", {utf8_row}, refused},
      {"list_other", "--list", "env LC_ALL=C ", {other_row}, other_refused},
      {"json_utf8", "--json", "", {json_name, json_degrees}, ""},
      {"json_other", "--json", "env LC_ALL=C ", {json_name, json_degrees}, ""},
      {"answers_utf8", "--answers", "", {answers}, refused},
      {"answers_other", "--answers", "env LC_ALL=C ", {answers}, other_refused},
  };
  for (const encoding_case& c : cases) {
    const result r = sim.run(c.args + " " + quoted(csv.string()), c.locale);
    EXPECT_EQ(1, r.status) << c.what << ": " << r.err;
    for (const std::string& text : c.out)
      EXPECT_NE(std::string::npos, r.out.find(text)) << c.what << ": " << r.out;
    if (!c.err.empty()) {
      EXPECT_NE(std::string::npos, r.err.find(c.err)) << c.what << ": " << r.err;
    }
  }
  fs::remove(csv);
}

// Texts that are not UTF-8, in a refused row, its reason and the input's
// path, and a damaged row of that input: the JSON stays valid, each such
// text shown with U+FFFD and its bytes beside it in a "_hex" field.
TEST(output, json_is_valid_for_any_bytes) {
  sim_folder sim("import-bytes");
  // Names that are not UTF-8 are the Linux build's: Windows names are UTF-16.
  const std::string name = importer().launched() ? "bytes.csv" : "bytes\xE9.csv";
  const fs::path csv = sim.path() / ".." / name;
  write_file(csv.string(),
             "type,ident,name,latitude,longitude,frequency,range_nm\n"
             "NDB,A\xFF,N\xE9,4\xFF,10,400,25\n"
             "NDB,B\n");
  const result r = sim.run("--json " + quoted(csv.string()));
  fs::remove(csv);
  EXPECT_EQ(1, r.status) << r.err;
  ASSERT_TRUE(nlohmann::json::accept(r.out)) << r.out;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  const nlohmann::json& s = doc["stations"][0];
  const auto hex = [](const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
      out += two;
    }
    return out;
  };
  EXPECT_EQ("A\xEF\xBF\xBD", s["ident"]);
  EXPECT_EQ("41ff", s["ident_hex"]);
  EXPECT_EQ("4ee9", s["name_hex"]);
  EXPECT_EQ(hex("latitude \"4\xFF\" is no number"), s["reason_hex"]) << s;
  const nlohmann::json& damaged = doc["damaged"][0];
  EXPECT_EQ("2 fields where the header has 7", damaged["reason"]) << damaged;
  if (!importer().launched()) {
    EXPECT_EQ(hex(csv.string() + ":2"), s["source_hex"]) << s;
    EXPECT_EQ(hex(csv.string() + ":3"), damaged["source_hex"]) << damaged;
  }
}

// An input whose name holds characters beyond any ANSI code page is opened
// and named: the Windows build takes its arguments and opens its inputs in
// wide characters. JSON names it in UTF-8 on both builds.
TEST(output, an_input_named_in_any_characters_is_read) {
  sim_folder sim("import-wide");
  const std::string name =
      "\xCE\x94"
      "elta-\xE2\x82\xAC-\xC5\x81\xC3\xB3"
      "d\xC5\xBA.csv";
  write_file((sim.path() / name).string(),
             "type,ident,name,latitude,longitude,frequency,range_nm\nNDB,D,Delta,50,10,400,25\n");
  const result r = sim.run("--json " + quoted(name));
  EXPECT_EQ(0, r.status) << r.err;
  ASSERT_TRUE(nlohmann::json::accept(r.out)) << r.out;
  EXPECT_EQ(name + ":2", nlohmann::json::parse(r.out)["stations"][0]["source"]) << r.out;
}

struct closed_case {
  const char* name;
  std::string args, output;
  bool writes;
};
void PrintTo(const closed_case& c, std::ostream* os) { *os << c.name; }

class closed_output : public testing::TestWithParam<closed_case> {};

// A standard output that is closed or full never stops a run that writes
// files: every file is written and the area registered, then the run ends
// with status 2 and says so on stderr, with the summary that was lost. A run
// that only shows (--list, --json, --answers) ends with status 2 as well.
TEST_P(closed_output, ends_with_status_2_after_the_files) {
  const closed_case& c = GetParam();
  sim_folder sim("import-closed"), whole("import-whole");
  const std::string args = c.args + " " + quoted(ourairports);
  // A second run: each station's line says it replaced its files.
  for (const sim_folder* f : {&sim, &whole})
    ASSERT_EQ(0, f->run("--country=GB " + quoted(ourairports)).status);
  const auto before = sim.files();
  // A pipe whose reader has gone, as "| head -n 1" leaves it once it has its
  // line: the run starts once the reader has closed its end.
  const bool pipe = c.output == "closed pipe";
  if (pipe) {
    ASSERT_EQ(0, run_shell("mkfifo " + quoted((sim.path() / "started").string())));
  }
  const result r =
      pipe ? sim.run_into(args, "| { exec 0<&-; echo > started; }", "", "read go < started && ")
           : sim.run_into(args, c.output);
  if (pipe) fs::remove(sim.path() / "started");
  EXPECT_EQ(2, r.status) << r.err;
  if (!c.writes) {
    EXPECT_TRUE(ends_with(r.err, "korvelix-import: standard output cannot be written\n")) << r.err;
    EXPECT_TRUE(before == sim.files());
    return;
  }
  const result shown = whole.run(args);
  EXPECT_EQ(0, shown.status);
  EXPECT_TRUE(ends_with(r.err,
                        "korvelix-import: standard output cannot be written; the run "
                        "ended:\n" +
                            split_lines(shown.out).back() + "\n"))
      << r.err;
  EXPECT_TRUE(whole.files() == sim.files()) << "every file written, the area registered";
}

INSTANTIATE_TEST_SUITE_P(
    runs, closed_output,
    testing::Values(closed_case{"writing_into_a_closed_pipe", "--country=GB", "closed pipe", true},
                    closed_case{"writing_to_a_full_device", "--country=GB", "> /dev/full", true},
                    closed_case{"writing_to_no_output", "--country=GB", ">&-", true},
                    closed_case{"list_into_a_closed_pipe", "--list --country=GB", "closed pipe",
                                false},
                    closed_case{"json_to_a_full_device", "--json --all", "> /dev/full", false},
                    closed_case{"answers_to_no_output", "--answers --all", ">&-", false}),
    [](const testing::TestParamInfo<closed_case>& i) { return std::string(i.param.name); });

}  // namespace
