// The import record: read strictly (each fault named by file and line),
// written back byte for byte, a station found by who it is; and the names a
// run gives, which stay what the record says.
#include "import/record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "durable_file.h"
#include "import/names.h"
#include "read_as_run.h"
#include "support/support.h"

namespace {

// The 16 column names in the order the record keeps them, ended by CR LF. The tests use it both as
// the start of the expected bytes and as a readable first line in front of a faulty one.
const std::string header =
    "file,type,ident,name,frequency,latitude,longitude,country,region,airport,runway,"
    "source_format,source_file,line,source_header,date\r\n";

// Fills the fields the tests vary and gives the source and date fixed values. Name, country,
// region and source_header stay empty unless a test sets them afterwards.
record_line line(const std::string& file, const std::string& type, const std::string& ident,
                 const std::string& frequency, const std::string& lat, const std::string& lon,
                 const std::string& airport = "", const std::string& runway = "") {
  record_line r;
  r.file = file, r.type = type, r.ident = ident, r.frequency = frequency;
  r.latitude = lat, r.longitude = lon, r.airport = airport, r.runway = runway;
  r.source_format = "earth_nav", r.source_file = "earth_nav.dat", r.line = "9";
  r.date = "2026-12-31";
  return r;
}

// Goes through put, so two lines whose file names differ at most in case would end up as one, the
// later replacing the earlier.
import_record record_of(const std::vector<record_line>& lines) {
  import_record r;
  for (const record_line& l : lines) r.put(l);
  return r;
}

// The file names in the record's own order, so a comparison checks the place of a line as well as
// its presence.
std::vector<std::string> files(const import_record& r) {
  std::vector<std::string> f;
  for (const record_line& l : r.lines()) f.push_back(l.file);
  return f;
}

TEST(record, its_bytes_are_read_back_as_they_were_written) {
  record_line a = line("lon-vor", "VOR", "LON", "113.60", "51.48722200", "-000.46666700");
  a.name = "LONDON \"VOR\", DME \xC3\xA9 \xFF";  // a quote, a comma, UTF-8 and a stray byte
  a.source_header = "810 Version - data cycle 2012.08, build 20120819";
  a.country = "GB";
  record_line b = line("ilba-ils-egnm-32", "ILS", "ILBA", "110.90", "53.86", "-1.65", "EGNM", "32");
  // A line break inside a field forces quotes, and this one station then takes two lines of the
  // file.
  b.name = "two\r\nlines";
  const import_record r = record_of({a, b});
  const std::string bytes = r.bytes();
  // Fields holding a comma, a quote or a line break are quoted, and a quote inside is doubled; the
  // others stay bare. Coordinates are kept as text: -000.46666700 comes out with its leading and
  // trailing zeros.
  EXPECT_EQ(header +
                "lon-vor,VOR,LON,\"LONDON \"\"VOR\"\", DME \xC3\xA9 \xFF\",113.60,51.48722200,"
                "-000.46666700,GB,,,,earth_nav,earth_nav.dat,9,\"810 Version - data cycle "
                "2012.08, build 20120819\",2026-12-31\r\n"
                "ilba-ils-egnm-32,ILS,ILBA,\"two\r\nlines\",110.90,53.86,-1.65,,,EGNM,32,earth_nav,"
                "earth_nav.dat,9,,2026-12-31\r\n",
            bytes);
  import_record back;
  std::string message;
  ASSERT_TRUE(parse_record(bytes, "rec", back, message)) << message;
  EXPECT_EQ(bytes, back.bytes());
  EXPECT_EQ(a.name, back.lines()[0].name);
  // LF line ends, a byte order mark and quotes where none are needed read the same.
  std::string plain = "\xEF\xBB\xBF" + bytes;
  for (std::size_t p; (p = plain.find("\r\n9,")) != std::string::npos;) plain.replace(p, 2, "\n");
  // The header holds no "lon-vor,VOR", so the match is the first station's line. The 11 characters
  // replaced are that whole text, which leaves two added quotes as the difference.
  plain.replace(plain.find("lon-vor,VOR"), 11, "\"lon-vor\",VOR");
  ASSERT_TRUE(parse_record(plain, "rec", back, message)) << message;
  // What was read does not carry its old form along: bytes() writes neither the byte order mark
  // nor the needless quotes again.
  EXPECT_EQ(bytes, back.bytes());
}

// One unreadable record. The message is the part after the path and its colon, so it begins with
// the line number.
struct fault_case {
  const char* what;
  std::string text;
  std::string message;
};
// GoogleTest finds this by the argument's type and prints the description of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const fault_case& c, std::ostream* os) { *os << c.what; }

class record_faults : public testing::TestWithParam<fault_case> {};

TEST_P(record_faults, are_named_by_file_and_line) {
  import_record r;
  // The record starts with a line in it, so the last check shows that a failed parse empties it;
  // with an empty one that check would prove nothing.
  r.put(line("x-vor", "VOR", "X", "1", "1", "1"));
  std::string message;
  EXPECT_FALSE(parse_record(GetParam().text, "scenedb/scenery/korvelix-import.csv", r, message));
  EXPECT_EQ("scenedb/scenery/korvelix-import.csv:" + GetParam().message, message);
  EXPECT_TRUE(r.lines().empty()) << "nothing of a record that cannot be read";
}

// A faultless line of 16 fields that the table cuts at fixed places: 6 characters are "ab-ndb", 10
// are "ab-ndb,NDB" and 14 reach past "AB,". Changing the first three fields shifts those cuts.
const std::string good = "ab-ndb,NDB,AB,Abbey,371,52.1,-4.5,GB,,,,ourairports,n.csv,7,,d\r\n";

const fault_case fault_cases[] = {
    {"an empty file", "", "1: no header line"},
    {"another header", "file,type\r\n", "1: the header line is not the record's"},
    {"a header in capitals",
     "FILE,TYPE,IDENT,NAME,FREQUENCY,LATITUDE,LONGITUDE,COUNTRY,REGION,AIRPORT,RUNWAY,SOURCE_"
     "FORMAT,SOURCE_FILE,LINE,SOURCE_HEADER,DATE\r\n",
     "1: the header line is not the record's"},
    {"too few fields", header + good + "ab-vor,VOR,AB\r\n", "3: 3 fields where the header has 16"},
    {"a blank line", header + "\r\n" + good, "2: a blank line"},
    {"a quote never closed", header + good + good.substr(0, 14) + "\"Ab,bey\r\n",
     "3: a quoted field is not closed"},
    {"a quote in an unquoted field", header + "ab-ndb,NDB,AB,Ab\"bey,371\r\n",
     "2: a quote inside a field that is not quoted"},
    {"text after a closing quote", header + "ab-ndb,NDB,AB,\"Ab\"bey,371\r\n",
     "2: text after the closing quote of a field"},
    {"a CR alone", header + "ab-ndb,NDB,AB,Ab\rbey\r\n", "2: a CR not followed by LF"},
    {"lines counted through a quoted line break",
     header + "ab-ndb,NDB,AB,\"Ab\r\nbey\",371,52.1,-4.5,GB,,,,ourairports,n.csv,7,,d\r\n" +
         "ab-vor,VOR\r\n",
     "4: 2 fields where the header has 16"},
    {"an unknown type", header + "ab-dme,DME" + good.substr(10),
     "2: type \"DME\" is none of VOR, NDB, ILS"},
    {"no file name", header + good.substr(6), "2: no file name"},
    {"a latitude that is no number", header + "ab-ndb,NDB,AB,Abbey,371,52N,-4.5,GB,,,,o,n,7,,d\n",
     "2: latitude \"52N\" is no latitude"},
    {"a longitude beyond 180", header + "ab-ndb,NDB,AB,Abbey,371,52,-184.5,GB,,,,o,n,7,,d\n",
     "2: longitude \"-184.5\" is no longitude"},
    {"a file recorded twice in another case", header + good + "AB-NDB" + good.substr(6),
     "3: file AB-NDB recorded twice"},
};

INSTANTIATE_TEST_SUITE_P(table, record_faults, testing::ValuesIn(fault_cases),
                         [](const testing::TestParamInfo<fault_case>& i) {
                           // GoogleTest takes letters, digits and underscores in a test name,
                           // while these descriptions have spaces. The results must also differ
                           // from each other within the suite.
                           return test_name(i.param.what);
                         });

TEST(record, a_station_is_found_by_who_it_is) {
  const import_record r =
      record_of({line("ap-ndb", "NDB", "AP", "371", "52.0", "-4.0"),
                 line("ap-ndb-2", "NDB", "AP", "371", "52.1", "-4.0"),
                 line("ilba-ils", "ILS", "ILBA", "110.90", "53.86", "-1.65", "EGNM", "32")});
  station s;
  // Ident and coordinates are compared by meaning, not as text: "ap" fits "AP" and "-4" fits
  // "-4.0". Latitude 52.09 is 0.09 degrees from the first line and 0.01 from the second, hence
  // index 1.
  s.kind = row_kind::ndb, s.ident = "ap", s.latitude = "52.09", s.longitude = "-4";
  EXPECT_EQ(1u, r.find(identity_of(s))) << "the nearest of two";
  EXPECT_EQ(0u, r.find(identity_of(s), {false, true})) << "the other when that is taken";
  // Same ident and place, but another type is another station.
  s.kind = row_kind::vor;
  EXPECT_EQ(no_station, r.find(identity_of(s)));
  s.kind = row_kind::ils, s.ident = "ILBA", s.airport = "egnm", s.runway = "32";
  // 0.04 degrees north and 0.05 west of the recorded place, about 3 NM, and still the same ILS.
  s.latitude = "53.9", s.longitude = "-1.7";
  EXPECT_EQ(2u, r.find(identity_of(s)));
  EXPECT_EQ(2u, r.find_file("ILBA-ILS"));
}

TEST(record, lines_are_added_replaced_and_removed_by_file) {
  import_record r = record_of(
      {line("a-vor", "VOR", "A", "113.1", "1", "1"), line("b-vor", "VOR", "B", "113.2", "2", "2")});
  // Matches a-vor without regard to case. The line keeps its place at index 0 but takes the new
  // spelling and values; c-ndb below has no match and goes to the end.
  r.put(line("A-VOR", "VOR", "A", "113.3", "1.5", "1"));
  r.put(line("c-ndb", "NDB", "C", "400", "3", "3"));
  EXPECT_EQ((std::vector<std::string>{"A-VOR", "b-vor", "c-ndb"}), files(r));
  EXPECT_EQ("113.3", r.lines()[0].frequency);
  EXPECT_TRUE(r.remove("a-vor"));
  EXPECT_FALSE(r.remove("a-vor"));
  EXPECT_EQ((std::vector<std::string>{"b-vor", "c-ndb"}), files(r));
  station s;
  // Removing a-vor moved c-ndb from index 2 to 1, so an index taken before a remove no longer
  // holds after it.
  s.kind = row_kind::ndb, s.ident = "C", s.latitude = "3", s.longitude = "3";
  EXPECT_EQ(1u, r.find(identity_of(s))) << "found at its new place";
}

TEST(record, is_written_the_careful_way_and_read_back) {
  const scratch_dir dir;
  const std::string path = "scenedb/scenery/korvelix-import.csv";
  import_record r;
  std::string message;
  // A missing file counts as an empty record and not as a failure, which is what a first run
  // meets.
  ASSERT_TRUE(read_record(path, r, message)) << "none there: empty";
  EXPECT_TRUE(r.lines().empty());
  r.put(line("lon-vor", "VOR", "LON", "113.60", "51.48722200", "-000.46666700"));
  ASSERT_TRUE(write_record(path, r, message)) << message;
  EXPECT_EQ(r.bytes(), read_file(path));
  // The temporary file must not stay behind in the folder once the record is written.
  EXPECT_FALSE(std::filesystem::exists(temp_name(path)));
  import_record back;
  ASSERT_TRUE(read_record(path, back, message)) << message;
  EXPECT_EQ(r.bytes(), back.bytes());
  // The same path now holds a line of one field, to show that read_record passes on the parser's
  // fault with the path as it was given.
  write_file(path, header + "x\r\n");
  EXPECT_FALSE(read_record(path, back, message));
  EXPECT_EQ(path + ":2: 1 fields where the header has 16", message);
}

// ---- The names of a run ----

naming new_station(row_kind k, const std::string& ident, const std::string& frequency,
                   const std::string& lat, const std::string& lon, const std::string& given = "",
                   const std::string& airport = "", const std::string& runway = "") {
  const char* type = k == row_kind::vor ? "VOR" : k == row_kind::ndb ? "NDB" : "ILS";
  // Built as a record line so that identity and name parts come from the same texts a record
  // holds. The file is empty because the name is what assign_names has to find.
  const record_line as_line = line("", type, ident, frequency, lat, lon, airport, runway);
  return {identity_of(as_line), name_parts_of(as_line), given};
}

// Names in the order of the stations passed in, so a test can list them side by side.
std::vector<std::string> names_of(const std::vector<naming>& stations, const import_record& r) {
  std::vector<std::string> names;
  for (const named& n : assign_names(stations, r)) names.push_back(n.name);
  return names;
}

// With no record, the names of today: plain, then with the frequency, then
// the position, where the shorter one is shared.
TEST(names, without_a_record_are_as_the_stations_values_make_them) {
  // The two AP differ in frequency, so that is enough. The two LB share 115.20 and need the
  // position too: -10.5 becomes 103000s (10 degrees 30 minutes) and -170.25 becomes 1701500w. XY
  // shares frequency and place with the first AP but not the plain name, so it stays plain.
  const std::vector<naming> run = {
      new_station(row_kind::ndb, "AP", "371", "52", "-4"),
      new_station(row_kind::ndb, "AP", "230", "-38", "176"),
      new_station(row_kind::vor, "LB", "115.20", "10", "10"),
      new_station(row_kind::vor, "LB", "115.20", "-10.5", "-170.25"),
      new_station(row_kind::ndb, "XY", "371", "52", "-4"),
      new_station(row_kind::ils, "IALW", "108.70", "50.97", "12.5", "", "EDAC", "22"),
  };
  EXPECT_EQ(
      (std::vector<std::string>{"ap-ndb-371", "ap-ndb-230", "lb-vor-11520-100000n0100000e",
                                "lb-vor-11520-103000s1701500w", "xy-ndb", "ialw-ils-edac-22"}),
      names_of(run, {}));
}

// The names the run gave before it kept a record: plain where no other
// station of the file shares the plain name, else with the frequency, else
// also the position, cut to 35 characters.
std::vector<std::string> earlier_names(const std::vector<name_parts>& parts) {
  // Counted over the whole list before any name is made, because a station further down can also
  // make a plain name shared.
  std::map<std::string, int> plain, with_frequency;
  for (const name_parts& p : parts) {
    ++plain[p.plain];
    ++with_frequency[p.plain + "-" + p.frequency];
  }
  std::vector<std::string> names;
  for (const name_parts& p : parts) {
    const std::string pf = p.plain + "-" + p.frequency;
    std::string n = plain[p.plain] == 1       ? p.plain
                    : with_frequency[pf] == 1 ? pf
                                              : pf + "-" + p.position;
    // The cut comes after the choice, so two names that differ past character 35 come out equal
    // here; the test below allows for that.
    names.push_back(n.substr(0, 35));
  }
  return names;
}

// The whole of each extract named both ways: the same names as the run
// gave before; where those collided (two rows at one position, names cut
// to one), the first keeps the name and the next gets "~2".
TEST(names, of_the_extracts_are_the_earlier_ones) {
  for (const char* file : {"/ourairports_navaids_extract.csv", "/earth_nav_810_extract.dat"}) {
    const run_reading r =
        read_as_run(read_file(std::string(KORVELIX_REALDATA) + file), 0, {}, file);
    ASSERT_TRUE(r.readable) << r.message;
    std::vector<name_parts> parts;
    std::vector<const mapped_station*> run;
    for (const mapped_station& m : r.mapped) {
      // Entries without a row are left out, as the checks below read row->line. parts and run are
      // filled together, so index i is the same station in both.
      if (m.row == nullptr) continue;
      parts.push_back(name_parts_of(m));
      run.push_back(&m);
    }
    const std::vector<std::string> earlier = earlier_names(parts);
    std::map<std::string, int> uses;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (++uses[earlier[i]] > 1) {
        // The second use of a name expects "~2", the third "~3". Keeping 33 characters leaves room
        // for the mark within 35.
        EXPECT_EQ(earlier[i].substr(0, 33) + "~" + std::to_string(uses[earlier[i]]), run[i]->base);
        continue;
      }
      EXPECT_EQ(earlier[i], run[i]->base) << file << ":" << run[i]->row->line;
      ++kept;
    }
    // Guards against an extract that yields few stations, where the loop above would pass having
    // compared next to nothing.
    EXPECT_GT(kept, 400u) << file;
  }
}

// A recorded station keeps its name whatever else the run holds: a second
// input, another selection, a newer data set that moved or retuned it.
TEST(names, of_recorded_stations_stay_and_new_ones_give_way) {
  const import_record r = record_of({line("lb-vor", "VOR", "LB", "115.20", "10", "10"),
                                     line("ap-ndb", "NDB", "AP", "371", "52", "-4"),
                                     line("old-ndb", "NDB", "OLD", "300", "1", "1")});
  const std::vector<naming> run = {
      new_station(row_kind::vor, "LB", "115.20", "-10.5", "-170.25"),  // new: shares lb-vor
      new_station(row_kind::vor, "lb", "115.25", "10.05", "10"),       // moved and retuned
      new_station(row_kind::ndb, "AP", "230", "-38", "176"),           // new: shares ap-ndb
      new_station(row_kind::ndb, "OLD", "300", "40", "40"),            // far from the recorded
  };
  // The second station lies 0.05 degrees, 3 NM, from the recorded LB and takes lb-vor although the
  // first comes before it. As that one is now on 115.25, the new LB is told apart by 11520 alone.
  // The recorded OLD is on 300 like the new one, so there the position is added.
  const std::vector<named> n = assign_names(run, r);
  EXPECT_EQ((std::vector<std::string>{"lb-vor-11520", "lb-vor", "ap-ndb-230",
                                      "old-ndb-300-400000n0400000e"}),
            names_of(run, r));
  // recorded is the index of the station's line in the record, or no_station for one the record
  // does not know.
  EXPECT_EQ(no_station, n[0].recorded);
  EXPECT_EQ(0u, n[1].recorded);
  EXPECT_EQ(no_station, n[3].recorded);
}

// Two distinct stations never get one name, however long their idents or
// whatever the record holds.
TEST(names, never_collide_when_cut) {
  const std::string ident(40, 'Q');
  const std::string cut = std::string(35, 'q');
  // Occupies the very name that a second cut ident would get next, for a station of quite another
  // ident.
  const import_record r =
      record_of({line(std::string(33, 'q') + "~2", "NDB", "ZZ", "300", "1", "1")});
  const std::vector<naming> run = {new_station(row_kind::vor, ident, "115.20", "10", "10"),
                                   new_station(row_kind::ndb, ident, "300", "10", "10"),
                                   new_station(row_kind::ndb, ident + "R", "300", "10", "10"),
                                   new_station(row_kind::ndb, "ZZ", "300", "1", "1")};
  // 40 letters fill the 35 characters, so even the type is lost. The VOR gets the bare cut, the
  // next would be "~2", but that is recorded for ZZ, so the two NDBs go on to "~3" and "~4". ZZ
  // keeps its name though it comes last in the run.
  EXPECT_EQ((std::vector<std::string>{cut, std::string(33, 'q') + "~3", std::string(33, 'q') + "~4",
                                      std::string(33, 'q') + "~2"}),
            names_of(run, r));
}

TEST(names, given_by_the_row_are_used_and_clashes_said) {
  const import_record r = record_of({line("home", "VOR", "HOM", "113.1", "5", "5")});
  const std::vector<naming> run = {new_station(row_kind::vor, "A", "113.1", "1", "1", "mine"),
                                   new_station(row_kind::vor, "B", "113.1", "2", "2", "MINE"),
                                   new_station(row_kind::vor, "C", "113.1", "3", "3", "home"),
                                   new_station(row_kind::vor, "mine", "113.1", "4", "4")};
  // Clashes are reported, not resolved: given names come back as written. given_before is the
  // index of the earlier station in the run with the same given name, in any case; recorded_for is
  // the index of the record line that holds the name for another station.
  const std::vector<named> n = assign_names(run, r);
  EXPECT_EQ(no_station, n[0].given_before);
  EXPECT_EQ(0u, n[1].given_before);
  EXPECT_EQ(0u, n[2].recorded_for);
  // An ident equal to a given name does no harm, since the type is appended: "mine-vor" is not
  // "mine".
  EXPECT_EQ("mine-vor", n[3].name);
  EXPECT_EQ((std::vector<std::string>{"mine", "MINE", "home", "mine-vor"}), names_of(run, r));
}

}  // namespace
