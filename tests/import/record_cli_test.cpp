// The record of korvelix-import as its users meet it, whole runs compared
// byte for byte: names that stay through a second input, another selection
// and a newer data set; stations gone from the data listed and pruned;
// recorded stations removed while a file korvelix made by hand stays; a
// damaged record that stops the run; the record's bytes (a blessed file,
// KORVELIX_BLESS=1 writes it anew to be reviewed as a diff).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "case_path.h"
#include "import_run.h"
#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const std::string columns =
    "type,ident,name,latitude,longitude,frequency,range_nm,magvar,altitude_m\n";
const std::string record_file = "scenedb/scenery/korvelix-import.csv";

// got against the blessed file name of tests/import/data/expect; with
// KORVELIX_BLESS=1 got becomes that file.
void expect_blessed(const std::string& name, const std::string& got) {
  const std::string path = std::string(KORVELIX_REALDATA) + "/expect/" + name;
  if (setting("KORVELIX_BLESS", "") == "1") write_file(path, got);
  EXPECT_EQ(read_file(path), got) << "against " << path;
}

// The data of the runs: an older data set of two NDBs AB far apart and a
// VOR CD, a second input, and a newer data set of the first in which AB is
// moved (within 10 NM) and retuned, CD retuned, the other AB gone and GH new.
class record_runs : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(data_.path() / "old");
    fs::create_directories(data_.path() / "new");
    write_file((data_.path() / "old" / "navaids.csv").string(),
               columns +
                   "NDB,AB,Alpha,50,10,400,25,,\n"
                   "NDB,AB,Abbey,52,12,410,25,,\n"
                   "VOR,CD,Charlie,51,11,113.10,40,-2,100\n");
    write_file((data_.path() / "second.csv").string(), columns +
                                                           "VOR,CD,Delta,40,20,113.10,40,-3,200\n"
                                                           "NDB,EF,Echo,41,21,300,25,,\n");
    write_file((data_.path() / "new" / "navaids.csv").string(),
               columns +
                   "NDB,AB,Alpha,50.1,10.05,405,25,,\n"
                   "VOR,CD,Charlie,51,11,113.20,40,-2,100\n"
                   "NDB,GH,Golf,53,13,320,25,,\n");
  }

  std::string in(const std::string& name) const { return quoted((data_.path() / name).string()); }

  std::string scenery(const std::string& name) const {
    return read_file((sim_.scenery() / name).string());
  }

  throwaway_dir data_{"record-data"};
  sim_folder sim_{"record-sim"};
};

const std::string summary_end = " damaged, 0 passed over; area \"Navigational Updates\" ";

TEST_F(record_runs, keep_names_list_gone_stations_prune_them_and_remove_only_recorded_ones) {
  // Only the first AB is selected: it is alone with its name.
  result r = sim_.run("--date=2026-01-15 --box=49,9,51.5,11.5 " + in("old/navaids.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("2 written (0 replaced), 0 refused, 0 not written, 0" + summary_end + "registered.\n",
            r.out);
  const std::string ab = scenery("ab-ndb.bgl") + scenery("ab-ndb.log");
  const std::string cd = scenery("cd-vor.bgl") + scenery("cd-vor.log");

  // Another selection: the recorded stations keep their names and bytes.
  r = sim_.run("--date=2026-01-15 " + in("old/navaids.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "replaced ab-ndb.bgl and ab-ndb.log\nreplaced cd-vor.bgl and cd-vor.log\n"
      "3 written (2 replaced), 0 refused, 0 not written, 0" +
          summary_end + "already registered.\n",
      r.out);
  EXPECT_EQ(ab, scenery("ab-ndb.bgl") + scenery("ab-ndb.log"));
  EXPECT_EQ(cd, scenery("cd-vor.bgl") + scenery("cd-vor.log"));

  // A second input: its CD is another station, and gives way.
  r = sim_.run("--date=2026-01-15 " + in("old/navaids.csv") + " " + in("second.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ((std::set<std::string>{"ab-ndb.bgl", "ab-ndb.log", "ab-ndb-410.bgl", "ab-ndb-410.log",
                                   "cd-vor.bgl", "cd-vor.log", "cd-vor-11310-400000n0200000e.bgl",
                                   "cd-vor-11310-400000n0200000e.log", "ef-ndb.bgl", "ef-ndb.log",
                                   "korvelix-import.csv"}),
            sim_.scenery_names());
  EXPECT_EQ(cd, scenery("cd-vor.bgl") + scenery("cd-vor.log"));

  // The newer data set: AB moved and retuned, CD retuned keep their names;
  // the stations it no longer holds are listed as gone.
  r = sim_.run("--list " + in("new/navaids.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  expect_blessed("record_list_gone.txt", r.out);
  r = sim_.run("--date=2026-02-01 " + in("new/navaids.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "replaced ab-ndb.bgl and ab-ndb.log\nreplaced cd-vor.bgl and cd-vor.log\n"
      "gone from the inputs: ab-ndb-410.bgl and ab-ndb-410.log (NDB AB of navaids.csv:3; --prune "
      "removes them)\n"
      "gone from the inputs: cd-vor-11310-400000n0200000e.bgl and "
      "cd-vor-11310-400000n0200000e.log (VOR CD of second.csv:2; --prune removes them)\n"
      "gone from the inputs: ef-ndb.bgl and ef-ndb.log (NDB EF of second.csv:3; --prune removes "
      "them)\n"
      "3 written (2 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over, 3 gone; area "
      "\"Navigational Updates\" already registered.\n",
      r.out);
  EXPECT_NE(ab, scenery("ab-ndb.bgl") + scenery("ab-ndb.log"));

  // --prune removes exactly the gone ones, files and lines.
  r = sim_.run("--date=2026-02-01 --prune " + in("new/navaids.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "replaced ab-ndb.bgl and ab-ndb.log\nreplaced cd-vor.bgl and cd-vor.log\n"
      "replaced gh-ndb.bgl and gh-ndb.log\n"
      "removed ab-ndb-410.bgl and ab-ndb-410.log (gone)\n"
      "removed cd-vor-11310-400000n0200000e.bgl and cd-vor-11310-400000n0200000e.log (gone)\n"
      "removed ef-ndb.bgl and ef-ndb.log (gone)\n"
      "3 written (3 replaced), 0 refused, 0 not written, 0 damaged, 0 passed over, 3 removed; "
      "area \"Navigational Updates\" already registered.\n",
      r.out);
  EXPECT_EQ((std::set<std::string>{"ab-ndb.bgl", "ab-ndb.log", "cd-vor.bgl", "cd-vor.log",
                                   "gh-ndb.bgl", "gh-ndb.log", "korvelix-import.csv"}),
            sim_.scenery_names());
  const std::string record = read_file((sim_.path() / record_file).string());
  expect_blessed("record_after_prune.csv", record);

  // A file korvelix made by hand, under a name the importer could give.
  const std::string answers = std::string(KORVELIX_E2E_BASES) + "/navtest/input";
  ASSERT_EQ(0, run_shell("cd " + quoted(sim_.path().string()) + " && " +
                         program_under_test(KORVELIX_DEFAULT_BINARY).command() + " < " +
                         quoted(answers) + " > /dev/null"));
  const std::string navtest = scenery("navtest.bgl") + scenery("navtest.log");
  r = sim_.run("--remove");
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(0u, r.err.find("korvelix-import: --remove without a selection needs --all\n")) << r.err;
  r = sim_.run("--remove --type=ndb");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "removed ab-ndb.bgl and ab-ndb.log\nremoved gh-ndb.bgl and gh-ndb.log\n"
      "2 removed, 0 not removed; area \"Navigational Updates\" stays registered.\n",
      r.out);
  r = sim_.run("--remove --all");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "removed cd-vor.bgl and cd-vor.log\n"
      "1 removed, 0 not removed; area \"Navigational Updates\" stays registered.\n",
      r.out);
  EXPECT_EQ((std::set<std::string>{"navtest.bgl", "navtest.log", "korvelix-import.csv"}),
            sim_.scenery_names());
  EXPECT_EQ(navtest, scenery("navtest.bgl") + scenery("navtest.log"));
  EXPECT_EQ(record.substr(0, record.find('\n') + 1), scenery("korvelix-import.csv"));
  EXPECT_NE(std::string::npos,
            read_file((sim_.path() / "scenery.cfg").string()).find("Navigational Updates"));
}

// Two stations whose names are cut to one get two names.
TEST_F(record_runs, two_long_idents_get_two_names) {
  const std::string ident(36, 'Q');
  write_file((data_.path() / "long.csv").string(), columns + "NDB," + ident +
                                                       "A,Alpha,50,10,400,25,,\nNDB," + ident +
                                                       "B,Beta,51,10,401,25,,\n");
  const result r = sim_.run(in("long.csv"));
  EXPECT_EQ(0, r.status) << r.err;
  const std::string cut = std::string(33, 'q');
  EXPECT_EQ((std::set<std::string>{cut + "qq.bgl", cut + "qq.log", cut + "~2.bgl", cut + "~2.log",
                                   "korvelix-import.csv"}),
            sim_.scenery_names());
}

struct damaged_case {
  const char* name;
  std::string line;  // the record's second line
  std::string why;
};
void PrintTo(const damaged_case& c, std::ostream* os) { *os << c.name; }

class damaged_record : public testing::TestWithParam<damaged_case> {};

// A record that cannot be read stops the run before anything is written:
// status 1, the file and the line named.
TEST_P(damaged_record, stops_the_run_before_anything_is_written) {
  const damaged_case& c = GetParam();
  sim_folder sim("record-damaged");
  const std::string header =
      "file,type,ident,name,frequency,latitude,longitude,country,region,airport,runway,"
      "source_format,source_file,line,source_header,date\r\n";
  const std::string good =
      "aq-ndb,NDB,AQ,Aberdeen,336,57.13,-2.40,GB,,EGPD,,ourairports,navaids.csv,14,,2026-01-15\r\n";
  write_file((sim.path() / record_file).string(), header + good + c.line + "\r\n");
  const auto before = sim.files();
  for (const char* mode : {"", "--list "}) {
    const result r =
        sim.run(std::string(mode) + "--ident=AQ " +
                quoted(std::string(KORVELIX_REALDATA) + "/ourairports_navaids_extract.csv"));
    EXPECT_EQ(1, r.status) << mode;
    // The record's path as the folder is found on this build.
    const std::string path = r.err.substr(0, r.err.find(":3: ")).substr(17);
    EXPECT_TRUE(ends_with(lower_ascii(path), "korvelix-import.csv")) << r.err;
    EXPECT_EQ("korvelix-import: " + path + ":3: " + c.why + ": nothing written\n", r.err) << mode;
    EXPECT_EQ("", r.out) << mode;
    EXPECT_TRUE(before == sim.files()) << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(
    lines, damaged_record,
    testing::Values(damaged_case{"fields", "x-ndb,NDB,X", "3 fields where the header has 16"},
                    damaged_case{"quote", "x-ndb,NDB,X,\"open,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
                                 "a quoted field is not closed"},
                    damaged_case{"path",
                                 "../../x,NDB,X,,400,50,10,,,,,station_csv,a.csv,2,,2026-01-15",
                                 "file \"../../x\" is no name of a scenery file"},
                    damaged_case{"twice",
                                 "AQ-NDB,NDB,AQ,,336,50,10,,,,,station_csv,a.csv,2,,2026-01-15",
                                 "file AQ-NDB recorded twice"}),
    [](const testing::TestParamInfo<damaged_case>& i) { return std::string(i.param.name); });

}  // namespace
