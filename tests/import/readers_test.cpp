// The three readers: formats told apart by their content, damaged rows
// named by their line while the rest is read.
#include <gtest/gtest.h>

#include <string>

#include "import/input_source.h"
#include "import/station.h"

namespace {

// One text with exactly one damaged row among good ones. The name in what becomes part of the
// test's name, so it must be unique within its suite and hold only letters, digits and
// underscores.
struct damage_case {
  const char* what;
  std::string text;
  // Counted from 1 with the header lines included, and taken where the row starts, even if a
  // quoted field carries it over several lines.
  std::size_t line;  // of the damaged row
  std::string reason;
  std::size_t stations;  // the rows read beside it
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of damage_case;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const damage_case& c, std::ostream* os) { *os << c.what; }

class damaged : public testing::TestWithParam<damage_case> {};

// A damaged row must not make the whole input unreadable, so read_rows still has to return true.
// The callback counts the rows handed over, which shows that reading went on past the damage and
// that the damaged row itself was not delivered.
TEST_P(damaged, row_is_named_and_the_rest_read) {
  const damage_case& c = GetParam();
  input_rows in;
  std::string message;
  std::size_t stations = 0;
  text_source source(c.text);
  ASSERT_TRUE(read_rows(source, 0, in, message, [&stations](station&&) { ++stations; })) << message;
  // Fatal on purpose: the lines below index the first entry, which an empty list does not have.
  ASSERT_EQ(1u, in.damaged.size());
  EXPECT_EQ(c.line, in.damaged[0].line);
  EXPECT_EQ(c.reason, in.damaged[0].reason);
  EXPECT_EQ(c.stations, stations);
}

const char oa_head[] =
    "\"id\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\",\"longitude_deg\"\r\n";
const char xp_head[] = "I\r\n810 Version - data cycle\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    rows, damaged,
    testing::Values(
        damage_case{"oa_short_row",
                    std::string(oa_head) + "1,\"A\",\"A\",\"NDB\",300,1,1\r\n"
                                           "2,\"B\",\"B\",\"NDB\",300,1\r\n"
                                           "3,\"C\",\"C\",\"NDB\",300,1,1\r\n",
                    3, "6 fields where the header has 7", 2},
        // A quoted field that holds a line break counts its lines.
        damage_case{"oa_line_break_in_a_name",
                    std::string(oa_head) + "1,\"A\",\"two\nlines\",\"NDB\",300,1,1\n"
                                           "2,\"B\",\"B\",\"NDB\",300\n",
                    4, "5 fields where the header has 7", 1},
        // Lines ended by a CR alone, as older spreadsheet programs save them,
        // in a quoted name too.
        damage_case{"oa_lines_ended_by_cr_alone",
                    "\"id\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
                    "\"longitude_deg\"\r1,\"A\",\"two\rlines\",\"NDB\",300,1,1\r"
                    "2,\"B\",\"B\",\"NDB\",300,1\r3,\"C\",\"C\",\"NDB\",300,1,1\r",
                    4, "6 fields where the header has 7", 2},
        damage_case{"oa_quote_never_closed",
                    std::string(oa_head) + "1,\"A\",\"A\",\"NDB\",300,1,1\n"
                                           "2,\"B,\"B\",\"NDB\",300,1,1\n",
                    3, "a quoted field is not closed", 1},
        damage_case{"earth_nav_short_row",
                    std::string(xp_head) + "2  57.1 -002.4 0 336 15 0.0 AQ ABERDEEN NDB\r\n"
                                           "3  57.1 -002.4 0 11430\r\n"
                                           "2  57.1 -002.4 0 348 25 0.0 ATF DYCE NDB\r\n99\r\n",
                    5, "row 3 has 5 fields, at least 8 expected", 2},
        damage_case{"earth_nav_code_no_number",
                    std::string(xp_head) + "2  57.1 -002.4 0 336 15 0.0 AQ A NDB\n"
                                           "x2 57.1 -002.4 0 336 15 0.0 AQ A NDB\n",
                    5, "row code \"x2\" is no number", 1},
        damage_case{
            "station_csv_unknown_type",
            "type,ident,name,latitude,longitude,frequency\nVOR,A,A,1,1,112\nTACAN,B,B,1,1,112\n", 3,
            "type \"TACAN\" is none of VOR, ILS, NDB", 1}),
    [](const testing::TestParamInfo<damage_case>& i) { return std::string(i.param.what); });

// Only one of format and message is compared, chosen by readable; the other is a filler.
struct format_case {
  const char* what;
  std::string text;
  bool readable;
  input_format format;  // when readable
  std::string message;  // when not
};
void PrintTo(const format_case& c, std::ostream* os) { *os << c.what; }

class formats : public testing::TestWithParam<format_case> {};

// The stations are dropped, since only the verdict on the text matters here.
TEST_P(formats, are_told_apart_by_content) {
  const format_case& c = GetParam();
  input_rows in;
  std::string message;
  text_source source(c.text);
  EXPECT_EQ(c.readable, read_rows(source, 0, in, message, [](station&&) {}));
  // Branches on the expected result, not the actual one, so a wrong verdict also shows the format
  // or message that came with it.
  if (c.readable)
    EXPECT_EQ(c.format, in.format);
  else
    EXPECT_EQ(c.message, message);
}

// A header without any rows is enough to settle the format. The byte order mark must not hide the
// quoted first column name, and the station CSV is known by its column names in whatever order. An
// empty text is refused with the same message as an unknown one.
INSTANTIATE_TEST_SUITE_P(
    inputs, formats,
    testing::Values(format_case{"ourairports_with_byte_order_mark",
                                "\xEF\xBB\xBF" + std::string(oa_head), true,
                                input_format::ourairports, ""},
                    format_case{"earth_nav_810", xp_head, true, input_format::earth_nav, ""},
                    format_case{"station_csv_any_column_order",
                                "latitude,longitude,frequency,type\n", true,
                                input_format::project_csv, ""},
                    format_case{"earth_nav_1100", "I\n1100 Version - data cycle\n", true,
                                input_format::earth_nav, ""},
                    format_case{"neither",
                                "ident;name;lat\nA;B;1\n",
                                false,
                                {},
                                "neither an OurAirports navaids.csv, an X-Plane or FlightGear "
                                "nav.dat nor a station CSV "
                                "(see the template)"},
                    format_case{"empty",
                                "",
                                false,
                                {},
                                "neither an OurAirports navaids.csv, an X-Plane or FlightGear "
                                "nav.dat nor a station CSV "
                                "(see the template)"}),
    [](const testing::TestParamInfo<format_case>& i) { return std::string(i.param.what); });

}  // namespace
