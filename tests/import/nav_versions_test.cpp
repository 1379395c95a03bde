// The navaid file layouts row by row: made-up rows of each version (built
// from the published column layouts, never taken from a data set), what each
// column becomes, and the bytes of an input as the readers meet them:
// packed or plain, bounded lines, a limit on the size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gzip_bytes.h"
#include "import/input_source.h"
#include "import/station.h"
#include "support/program.h"
#include "support/support.h"

namespace {

// Every station of a text, in file order, as the run is handed them.
bool read_all(const std::string& text, std::size_t file, input_rows& in, std::string& message,
              std::vector<station>* stations = nullptr) {
  text_source source(text);
  return read_rows(source, file, in, message, [stations](station&& s) {
    if (stations != nullptr) stations->push_back(std::move(s));
  });
}

const char v810[] = "I\n810 Version - made up\n\n";
const char v1100[] = "I\n1100 Version - made up\n\n";
const char v1150[] = "I\n1150 Version - made up\n\n";
const char v1200[] = "A\r\n1200 Version - data cycle 2501, made up\r\n\r\n";
// FlightGear's: an empty first line, a Latin-1 byte in the header text.
const char flightgear[] = "\r\n810 Version - data cycle 2013.10, made up \xA9\r\n\r\n";

// A station's columns, '|' between them: kind, latitude, longitude,
// elevation, frequency, range, ident, name, airport, runway, region,
// variation, heading, magnetic course, glideslope.
std::string columns_of(const station& s) {
  const char* kind = s.kind == row_kind::vor   ? "vor"
                     : s.kind == row_kind::ndb ? "ndb"
                     : s.kind == row_kind::ils ? "ils"
                                               : "passed over";
  std::string j = kind;
  for (const std::string* f : {&s.latitude, &s.longitude, &s.elevation, &s.frequency, &s.range,
                               &s.ident, &s.name, &s.airport, &s.runway, &s.region, &s.variation,
                               &s.heading, &s.magnetic_course, &s.glideslope})
    j += "|" + *f;
  return j;
}

struct row_case {
  const char* what;
  std::string text;
  std::size_t index;  // of the station, in file order
  std::string columns;
};
void PrintTo(const row_case& c, std::ostream* os) { *os << c.what; }

class nav_rows : public testing::TestWithParam<row_case> {};

TEST_P(nav_rows, give_each_column_its_meaning) {
  const row_case& c = GetParam();
  for (const bool packed : {false, true}) {
    input_rows in;
    std::vector<station> stations;
    std::string message;
    ASSERT_TRUE(read_all(packed ? gzipped(c.text) : c.text, 0, in, message, &stations)) << message;
    EXPECT_TRUE(in.damaged.empty()) << in.damaged[0].reason;
    ASSERT_LT(c.index, stations.size());
    EXPECT_EQ(c.columns, columns_of(stations[c.index])) << (packed ? "gzip" : "plain");
  }
}

const std::string ndb810 =
    "2    51.50000000  -000.50000000   100    385    25    0.0        ABC   ABC VALLEY NDB\n";
const std::string ils810 =
    "4    51.47000000  -000.45000000    80  10950    18  269.930      IXY   EGXX 27L ILS-cat-I\n"
    "6    51.47100000  -000.43000000    80  10950    10  300269.930   IXY   EGXX 27L GS\n";
const std::string vor1100 =
    "3    51.600000000 -000.400000000   200  11380  130     -2.000    XYZ   ENRT  EG   XYZ "
    "VOR-DME\n";
// A localizer whose field is magnetic 254 * 360 + true 269.930.
const std::string ils1150 =
    "4    51.470000000 -000.450000000    80  10950   18   91709.930   IXY   EGXX  EG   27L  "
    "ILS-cat-I\n"
    "6    51.471000000 -000.430000000    80  10950   10  300269.930   IXY   EGXX  EG   27L  GS\n";

INSTANTIATE_TEST_SUITE_P(
    versions, nav_rows,
    testing::Values(
        row_case{"ndb_810", v810 + ndb810, 0,
                 "ndb|51.50000000|-000.50000000|100|385|25|ABC|ABC VALLEY NDB|||||||"},
        row_case{"vor_810_variation_east_positive",
                 v810 + std::string("3    51.60000000  -000.40000000   200  11380   130   -2.0    "
                                    "    XYZ   XYZ VOR-DME\n"),
                 0, "vor|51.60000000|-000.40000000|200|11380|130|XYZ|XYZ VOR-DME||||-2.0|||"},
        row_case{"ils_810_true_bearing_and_its_glideslope", v810 + ils810, 0,
                 "ils|51.47000000|-000.45000000|80|10950|18|IXY|EGXX 27L ILS-cat-I|EGXX|27L||"
                 "|269.930||300269.930"},
        row_case{"flightgear_810_after_an_empty_first_line", flightgear + ndb810, 0,
                 "ndb|51.50000000|-000.50000000|100|385|25|ABC|ABC VALLEY NDB|||||||"},
        row_case{"flightgear_any_first_line", "nav data, made up\n1200 Version\n" + vor1100, 0,
                 "vor|51.600000000|-000.400000000|200|11380|130|XYZ|XYZ VOR-DME|||EG|-2.000|||"},
        row_case{"ndb_1100_terminal_and_region",
                 v1100 + std::string("2    51.500000000 -000.500000000   100    385   25      "
                                     "0.000    ABC   ENRT  EG   ABC VALLEY NDB\n"),
                 0, "ndb|51.500000000|-000.500000000|100|385|25|ABC|ABC VALLEY NDB|||EG||||"},
        row_case{"vor_1100", v1100 + vor1100, 0,
                 "vor|51.600000000|-000.400000000|200|11380|130|XYZ|XYZ VOR-DME|||EG|-2.000|||"},
        row_case{
            "ils_1100_localizer_field_is_the_true_bearing",
            v1100 + std::string("4    51.47 -000.45 80 10950 18 91709.930 IXY EGXX EG 27L ILS\n"
                                "6    51.47 -000.43 80 10950 10 300269.930 IXY EGXX EG 27L "
                                "GS\n"),
            0, "ils|51.47|-000.45|80|10950|18|IXY|EGXX 27L ILS|EGXX|27L|EG||91709.930||300269.930"},
        row_case{"ils_1150_magnetic_course_and_true_bearing", v1150 + ils1150, 0,
                 "ils|51.470000000|-000.450000000|80|10950|18|IXY|EGXX 27L ILS-cat-I|EGXX|27L|EG|"
                 "|269.930|254|300269.930"},
        row_case{"ils_1150_below_360_is_the_true_bearing_alone",
                 v1150 + std::string("4    51.47 -000.45 80 10950 18 269.93 IXY EGXX EG 27L ILS\n"
                                     "6    51.47 -000.43 80 10950 10 300269.930 IXY EGXX EG 27L "
                                     "GS\n"),
                 0,
                 "ils|51.47|-000.45|80|10950|18|IXY|EGXX 27L ILS|EGXX|27L|EG||269.93||300269.930"},
        // A magnetic course is 0 to 359 degrees: a field of 360 * 360 or more
        // holds none, and is no direction either.
        row_case{"ils_1150_no_magnetic_course_of_360_or_more",
                 v1150 + std::string("4 51.47 -000.45 80 10950 18 36000000.00000000000001 IXY "
                                     "EGXX EG 27L ILS\n"
                                     "6 51.47 -000.43 80 10950 10 300269.930 IXY EGXX EG 27L GS\n"),
                 0,
                 "ils|51.47|-000.45|80|10950|18|IXY|EGXX 27L ILS|EGXX|27L|EG||"
                 "36000000.00000000000001||300269.930"},
        row_case{"ils_1200_as_1150", v1200 + ils1150, 0,
                 "ils|51.470000000|-000.450000000|80|10950|18|IXY|EGXX 27L ILS-cat-I|EGXX|27L|EG|"
                 "|269.930|254|300269.930"},
        row_case{"ndb_1200_bfo_flag_is_no_variation",
                 v1200 + std::string("2    51.500000000 -000.500000000   100    385   25      "
                                     "1.000    ABC   ENRT  EG   ABC VALLEY NDB\r\n"),
                 0, "ndb|51.500000000|-000.500000000|100|385|25|ABC|ABC VALLEY NDB|||EG||||"},
        row_case{"rows_14_to_16_passed_over_whatever_their_shape",
                 v1200 +
                     std::string("14 51.47 -000.45 80 0 0 0.0 R27L EGXX EG 27L WAAS\n"
                                 "16 51.47\n15 x\n") +
                     vor1100,
                 3,
                 "vor|51.600000000|-000.400000000|200|11380|130|XYZ|XYZ VOR-DME|||EG|-2.000|||"}),
    [](const testing::TestParamInfo<row_case>& i) { return std::string(i.param.what); });

struct message_case {
  const char* what;
  std::string text;
  std::string message_or_format;
};
void PrintTo(const message_case& c, std::ostream* os) { *os << c.what; }

class nav_files : public testing::TestWithParam<message_case> {};

TEST_P(nav_files, are_told_by_content) {
  const message_case& c = GetParam();
  input_rows in;
  std::string message;
  const bool readable = read_all(c.text, 0, in, message);
  EXPECT_EQ(c.message_or_format, readable ? format_name(in) : message);
}

const std::string packed_810 = gzipped(flightgear + ndb810 + "99\r\n");

INSTANTIATE_TEST_SUITE_P(
    headers, nav_files,
    testing::Values(
        message_case{"x_plane_1100", v1100, "earth_nav.dat 1100"},
        message_case{"x_plane_1150", v1150, "earth_nav.dat 1150"},
        message_case{"x_plane_1200_cr_lf", v1200, "earth_nav.dat 1200"},
        message_case{"flightgear_810", flightgear, "earth_nav.dat 810"},
        message_case{"flightgear_810_packed", packed_810, "earth_nav.dat 810"},
        message_case{"packed_station_csv", gzipped("type,latitude,longitude,frequency\n"),
                     "station CSV"},
        // Two gzip members one after the other are one text.
        message_case{"two_gzip_members",
                     gzipped("type,latitude,") + gzipped("longitude,frequency\n"), "station CSV"},
        message_case{"airport_file_version", "I\n1000 Version - airports\n",
                     "an earth_nav.dat of version 1000: only versions 810, 1100, 1150 and 1200 "
                     "are read"},
        message_case{"another_version_after_any_first_line", "\n1300 Version - later\n",
                     "an earth_nav.dat of version 1300: only versions 810, 1100, 1150 and 1200 "
                     "are read"},
        // A gzip header, then a block of the reserved type 3.
        message_case{"damaged_gzip_data", std::string("\x1F\x8B\x08\0\0\0\0\0\0\x03\xFF\xFF", 12),
                     "cannot be read: its gzip data is damaged"},
        message_case{"gzip_data_cut_short", packed_810.substr(0, packed_810.size() / 2),
                     "cannot be read: its gzip data ends early"},
        message_case{"first_line_too_long", std::string(70000, 'I') + "\n810 Version\n",
                     "earth_nav.dat 810"},
        message_case{"second_line_too_long", "I\n810" + std::string(70000, ' ') + "x\n",
                     "an earth_nav.dat of version (none): only versions 810, 1100, 1150 and 1200 "
                     "are read"}),
    [](const testing::TestParamInfo<message_case>& i) { return std::string(i.param.what); });

// A line is held up to 64 KiB (its CR LF aside); a longer one is a damaged
// row, named by its line, and the next line is read.
TEST(lines, longer_than_64_kib_are_damaged_rows_and_never_held) {
  const std::string head = v1200;
  const std::string row = "2 51.5 -0.5 100 385 25 0.0 ABC ENRT EG";
  const std::string fits = row + std::string((64 << 10) - row.size() - 1, ' ') + "N";
  ASSERT_EQ(std::size_t{64} << 10, fits.size());
  for (const bool packed : {false, true}) {
    input_rows in;
    std::vector<station> stations;
    std::string message;
    const std::string text = head + fits + "\r\n" + fits + " \n" + row + " NAME\n";
    ASSERT_TRUE(read_all(packed ? gzipped(text) : text, 0, in, message, &stations)) << message;
    ASSERT_EQ(1u, in.damaged.size());
    EXPECT_EQ(5u, in.damaged[0].line);
    EXPECT_EQ("a line longer than 64 KiB", in.damaged[0].reason);
    ASSERT_EQ(2u, stations.size());
    EXPECT_EQ("N", stations[0].name);
    EXPECT_EQ(6u, stations[1].line);
  }
  // A CSV row of commas: no field of it kept, the next row read.
  input_rows in;
  std::vector<station> stations;
  std::string message;
  ASSERT_TRUE(read_all(
      "type,latitude,longitude,frequency\n" + std::string(1 << 20, ',') + "\nNDB,1,1,400\n", 0, in,
      message, &stations));
  ASSERT_EQ(1u, in.damaged.size());
  EXPECT_EQ(2u, in.damaged[0].line);
  EXPECT_EQ("a line longer than 64 KiB", in.damaged[0].reason);
  ASSERT_EQ(1u, stations.size());
  EXPECT_EQ(3u, stations[0].line);
}

// What a reader holds of a file stays bounded however many rows it has:
// the first 1000 damaged rows are listed and the rest counted, and
// glideslopes of 100000 different stations are held, a further one is a
// damaged row instead of an ILS passed over without a word.
TEST(lines, damaged_rows_and_glideslopes_held_are_bounded) {
  std::string csv = "type,latitude,longitude,frequency\n";
  for (int k = 0; k < 1005; ++k) csv += "NDB\n";
  input_rows in;
  std::string message;
  ASSERT_TRUE(read_all(csv, 0, in, message));
  EXPECT_EQ(1000u, in.damaged.size());
  EXPECT_EQ(5u, in.damaged_unlisted);

  std::string nav = v810;
  for (int k = 0; k <= 100000; ++k)
    nav += "6 51.4 -0.4 80 10950 10 300269.930 I" + std::to_string(k) + " EGXX 27L GS\n";
  nav += "4 51.4 -0.4 80 10950 18 269.930 I100000 EGXX 27L ILS\n";
  input_rows gs;
  ASSERT_TRUE(read_all(nav, 0, gs, message));
  ASSERT_EQ(1u, gs.damaged.size());
  EXPECT_EQ(100004u, gs.damaged[0].line);
  EXPECT_EQ("a glideslope beyond the 100000 of different stations that one file may hold",
            gs.damaged[0].reason);
}

// Everything read through a source of bytes: first, the reason each source
// gives when it refuses an input.
long read_all(byte_source& s) {
  char block[100];
  long total = 0;
  for (long k; (k = s.read(block, sizeof block)) != 0; total += k)
    if (k < 0) return -1;
  return total;
}

TEST(sources, refuse_a_file_beyond_the_limit_with_its_size_even_when_it_grows) {
  throwaway_dir dir("import-sources");
  const std::string path = (dir.path() / "in.dat").string();
  write_file(path, std::string(300, 'x'));
  file_source big(200);
  EXPECT_FALSE(big.open(path));
  EXPECT_EQ("it is larger than 200 bytes (300 bytes)", big.failure());

  write_file(path, std::string(150, 'x'));
  file_source growing(200);
  ASSERT_TRUE(growing.open(path)) << growing.failure();
  EXPECT_EQ(150, read_all(growing));
  ASSERT_TRUE(growing.rewind());
  write_file(path + ".more", std::string(100, 'y'));
  ASSERT_EQ(0, run_shell("cat " + quoted(path + ".more") + " >> " + quoted(path)));
  EXPECT_EQ(-1, read_all(growing));
  EXPECT_EQ("it is larger than 200 bytes (250 bytes)", growing.failure());

  file_source none;
  EXPECT_FALSE(none.open((dir.path() / "missing").string()));
  EXPECT_EQ("there is no such file", none.failure());
}

TEST(sources, refuse_packed_data_that_unpacks_beyond_the_limit) {
  const std::string packed = gzipped(std::string(5000, '\0'));
  text_source text(packed);
  unpacked_source small(text, 4096);
  ASSERT_TRUE(small.rewind());
  EXPECT_TRUE(small.packed());
  EXPECT_EQ(-1, read_all(small));
  EXPECT_EQ("it unpacks to more than 4096 bytes", small.failure());
  unpacked_source enough(text, 5000);
  ASSERT_TRUE(enough.rewind());
  EXPECT_EQ(5000, read_all(enough));
  // Read again from the start, as each reading of an input does.
  ASSERT_TRUE(enough.rewind());
  EXPECT_EQ(5000, read_all(enough));
}

}  // namespace
