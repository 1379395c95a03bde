// The mapping table row by row: a row of an input file, read by the
// importer's reader, and the answers it gives at korvelix's prompts, file
// name last; or the reason it is refused.
#include "import/mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/station.h"
#include "read_as_run.h"

namespace {

// oa writes its rows for exactly these twenty columns, so a change here needs the same one there.
const char ourairports_header[] =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";
const char earth_nav_header[] = "I\n810 Version - test\n\n";
// Fourteen columns; the rows in the table are typed out by hand, so each needs thirteen commas
// even where cells are empty.
const char station_header[] =
    "type,ident,name,latitude,longitude,frequency,range_nm,magvar,altitude_m,localizer,"
    "glideslope,code,deactivate,file\n";

// OurAirports row with the values that vary; the rest as the data set has it.
std::string oa(const std::string& ident, const std::string& name, const std::string& type,
               const std::string& khz, const std::string& lat, const std::string& lon,
               const std::string& feet, const std::string& slaved, const std::string& magnetic,
               const std::string& power) {
  // The six commas after GB leave the five dme_ columns empty, which puts slaved in the sixteenth.
  // The arguments go in unescaped: a quote in a name or a comma in a number would upset the
  // columns after it.
  return "1,\"x\",\"" + ident + "\",\"" + name + "\",\"" + type + "\"," + khz + "," + lat + "," +
         lon + "," + feet + ",\"GB\",,,,,," + slaved + "," + magnetic + ",\"BOTH\",\"" + power +
         "\",\"EGLL\"\n";
}

// One input and one station of it. name becomes part of the gtest name, so it must be unique in
// the table and hold only letters, digits and underscores; what is the sentence printed when the
// case fails.
struct mapping_case {
  const char* name;  // of the test
  const char* what;
  std::string text;    // the whole input file
  std::size_t row;     // which of its stations, in file order (passed-over rows included)
  std::string expect;  // answers joined by '|', or "refused: REASON"
};
void PrintTo(const mapping_case& c, std::ostream* os) { *os << c.what; }

// A refusal hides any answers already collected. The bar is left out as long as j is empty, which
// works because the first answer is the number of the station kind and so not empty.
std::string joined(const mapped_station& m) {
  if (!m.refused.empty()) return "refused: " + m.refused;
  std::string j;
  for (const std::string& a : m.answers) j += (j.empty() ? "" : "|") + a;
  return j;
}

// Takes one input as far as it gets and names the stage where it stopped, so a failing case shows
// whether the reading, a damaged row, the row count, the kind of row or the mapping was the cause.
// The row count is checked before r.rows and r.mapped are indexed, both by the same row. Damage
// anywhere in the text fails the case, not just at row.
std::string mapped(const std::string& text, std::size_t row, const run_values& v = {}) {
  run_reading r = read_as_run(text, 0, v);
  if (!r.readable) return "unreadable: " + r.message;
  if (!r.in.damaged.empty()) return "damaged: " + r.in.damaged[0].reason;
  if (row >= r.rows.size()) return "no such row";
  if (r.rows[row].kind == row_kind::passed_over) return "passed over";
  mapped_station& m = r.mapped[row];
  // The file name is the last prompt, so it is added before dialogue_refusal looks at the answers;
  // that is how the station with conout$.x comes to be refused.
  m.answers.push_back(m.base);
  // A refusal from the mapping is kept, not replaced by one from the dialogue's rules.
  if (m.refused.empty()) m.refused = dialogue_refusal(m.answers);
  return joined(m);
}

// Rows 0 and 1 are VORs near the ILS whose variations, 2.0 and -17.0, must not become its MagVar;
// the ILS is row 2. In the first row 6, 330219.964 packs the angle 3.30 in front of the heading
// 219.964. The second gives 5.50 for the same ILS and must lose to the first.
const std::string xp_ils_edac =
    std::string(earth_nav_header) +
    "3  50.98000000  012.50000000    600 11400 130    2.0 ALT  ALTENBURG VOR\n"
    "3  51.00000000  012.60000000    600 11410 130  -17.0 FAR  FAR VOR\n"
    "4  50.97324400  012.49517800    625 10870  18     219.964 IALW EDAC 22  ILS-cat-I\n"
    "6  50.98665300  012.51036900    607 10870  10  330219.964 IALW EDAC 22  GS\n"
    "6  50.98665300  012.51036900    607 10870  10  550219.964 IALW EDAC 22  GS\n";

// The answers run: kind (1 VOR, 2 ILS, 3 NDB), degrees, minutes and seconds of latitude and then
// of longitude, frequency, de-activation, range, MagVar (not for an NDB), elevation in metres,
// heading and glideslope (ILS only), ident, name, code (not for an NDB), y, file name. After a
// de-activation answered with y only the last two follow.
std::vector<mapping_case> cases() {
  // London traced: 51.48720 is 51 degrees 29.2321 minutes, and 0.2321 minutes is 13.9 seconds, so
  // 51, 29, 14; 110 ft is 33.5 m, so 34. The sign sits on the degrees alone, hence -0 for -0.4667.
  // An OurAirports row's power sets the range: HIGH, MEDIUM, LOW and none give a VOR 130, 40, 25
  // and 40, an NDB 75, 50, 25 and 25. A variation of 352.1 is -7.9 and, with west positive, MagVar
  // 7.9.
  const std::string h = ourairports_header, x = earth_nav_header, c = station_header;
  return {
      {"london_vor_slaved_variation",
       "London VOR: the slaved variation turned west positive, -0 west, feet to metres",
       h + oa("LON", "London", "VOR-DME", "113600", "51.48720169067383", "-0.4666669964790344",
              "110", "-3.001", "-2.243", "HIGH"),
       0, "1|51|29|14|-0|28|0|113.600|n|130|3.001|34|LON|London|0|y|lon-vor"},
      {"magnetic_variation_east",
       "no slaved variation: the magnetic one; an east variation gives a negative MagVar",
       h + oa("CHA", "Charlie", "VOR", "115500", "49.92110061645508", "9.039810180664062", "532",
              "", "0.549", "LOW"),
       0, "1|49|55|16|9|2|23|115.500|n|25|-0.549|162|CHA|Charlie|0|y|cha-vor"},
      {"declared_zero_variation", "a declared 0 is MagVar 0, never -0",
       h + oa("THT", "Thule", "VORTAC", "108800", "76.5", "-68.8", "0", "0", "-55", "MEDIUM"), 0,
       "1|76|30|0|-68|48|0|108.800|n|40|0|0|THT|Thule|0|y|tht-vor"},
      {"vor_without_variation", "a VOR without a declared variation: the model's at the run's day",
       h + oa("NOV", "None", "VOR", "113000", "50", "10", "0", "", "", "HIGH"), 0,
       "1|50|0|0|10|0|0|113.000|n|130|-4.0|0|NOV|None|0|y|nov-vor"},
      {"ndb_south_east_carry",
       "NDB: whole kHz, south and east, the carry into the minutes, empty elevation 0",
       h + oa("AS", "Ashburton", "NDB", "254", "-43.99999", "171.8070068359375", "", "", "23.301",
              "MEDIUM"),
       0, "3|-44|0|0|171|48|25|254|n|50|0|AS|Ashburton|y|as-ndb"},
      {"ndb_power_high", "NDB power HIGH",
       h + oa("H", "H", "NDB-DME", "300", "1", "1", "0", "", "", "HIGH"), 0,
       "3|1|0|0|1|0|0|300|n|75|0|H|H|y|h-ndb"},
      {"ndb_without_power", "NDB without a power",
       h + oa("N", "N", "NDB", "300", "1", "1", "0", "", "", ""), 0,
       "3|1|0|0|1|0|0|300|n|25|0|N|N|y|n-ndb"},
      {"vor_without_power", "VOR without a power",
       h + oa("V", "V", "VOR", "113000", "1", "1", "0", "1", "", ""), 0,
       "1|1|0|0|1|0|0|113.000|n|40|-1|0|V|V|0|y|v-vor"},
      {"below_one_degree_south",
       "less than a degree south: -0 with the minutes and seconds as typed",
       h + oa("CF", "C", "NDB", "400", "-0.0215", "-0.0195", "-10", "", "", "LOW"), 0,
       "3|-0|1|17|-0|1|10|400|n|25|-3|CF|C|y|cf-ndb"},
      {"east_180_as_west_180", "180 east rounds to -180 0 0, the same meridian",
       h + oa("E", "E", "NDB", "400", "10", "179.99999", "0", "", "", "LOW"), 0,
       "3|10|0|0|-180|0|0|400|n|25|0|E|E|y|e-ndb"},
      {"decimal_half_away_from_zero",
       "the seconds of the decimal text, halves away from zero: 17.12625 is 17 7' 35\"",
       h + oa("ANU", "A", "NDB", "400", "17.12625", "-17.12625", "0", "", "", "LOW"), 0,
       "3|17|7|35|-17|7|35|400|n|25|0|ANU|A|y|anu-ndb"},
      {"digits_beyond_a_double",
       "more digits than a double holds, just below and just above a half",
       h + oa("D", "D", "NDB", "400", "17.126249999999999999999", "17.1262500000000000000001", "0",
              "", "", "LOW"),
       0, "3|17|7|34|17|7|35|400|n|25|0|D|D|y|d-ndb"},
      {"exponent_moves_the_point", "an exponent moves the point of the digits as written",
       h + oa("X", "X", "NDB", "400", "1712.625e-2", "0.1712625E+2", "0", "", "", "LOW"), 0,
       "3|17|7|35|17|7|35|400|n|25|0|X|X|y|x-ndb"},
      {"station_csv_decimal", "a station CSV's position the same way",
       c + "NDB,A,A,17.12625,-0.000138888,400,25,,0,,,,,\n", 0,
       "3|17|7|35|-0|0|0|400|n|25|0|A|A|y|a-ndb"},
      {"earth_nav_1200_decimal", "an earth_nav 1200 position the same way",
       "I\n1200 Version\n\n2 17.126250000 -061.787500000 0 400 25 1.000 ANU ENRT TA A NDB\n", 0,
       "3|17|7|35|-61|47|15|400|n|25|0|ANU|A NDB|y|anu-ndb"},
      {"latitude_rounding_to_90", "a latitude that rounds to 90 is refused",
       h + oa("P", "P", "NDB", "400", "89.99999", "0", "0", "", "", "LOW"), 0,
       "refused: latitude 89.99999 beyond 89 degrees 59' 59\""},
      {"ndb_1290_khz", "NDB on 1290 kHz is refused",
       h + oa("BO", "Bohdanivka", "NDB", "1290", "50", "30", "0", "", "", "LOW"), 0,
       "refused: frequency 1290 kHz: NDBs take 200 to 999 kHz"},
      {"frequency_of_16_digits", "a frequency of more than 15 digits is no number",
       h + oa("L", "L", "VOR", ".0000000000000001", "1", "1", "0", "1", "", "HIGH"), 0,
       "refused: frequency \".0000000000000001\" is no number"},
      {"variation_of_17_digits", "a variation of more than 15 digits is no number",
       h + oa("L", "L", "VOR", "113000", "1", "1", "0", ".00000000000000001", "", "HIGH"), 0,
       "refused: declared variation \".00000000000000001\" is no number"},
      {"no_frequency", "no frequency is refused",
       h + oa("Z", "Z", "NDB", "", "50", "30", "0", "", "", "LOW"), 0, "refused: no frequency"},
      {"vor_117_98_mhz", "117.98 MHz is refused",
       h + oa("T", "T", "VOR", "117980", "50", "30", "0", "1", "", "HIGH"), 0,
       "refused: frequency 117.980 MHz: VORs and ILSs take 108 to 117.95 MHz"},
      {"name_and_ident_cut", "names cut to 24 characters after their conversion, idents to 5",
       h + oa("ABCDEFG", "M\xC3\x9CNCHEN \xE6\x9D\xB1 abcdefghijklmnopqrstuvwxyz", "NDB", "400",
              "1", "1", "0", "", "", "LOW"),
       0, "3|1|0|0|1|0|0|400|n|25|0|ABCDE|M\xDCNCHEN ? abcdefghijklmn|y|abcdefg-ndb"},
      {"tacan_passed_over", "TACAN and DME are passed over",
       h + oa("TAC", "T", "TACAN", "113000", "1", "1", "0", "", "", "HIGH"), 0, "passed over"},
      {"earth_nav_variation_above_180",
       "earth_nav VOR: variation above 180 taken as value - 360, the range as given",
       x + "3  57.31000000 -002.26700000    600 11430 300  352.1 ADN  ABERDEEN VOR-DME\n", 0,
       "1|57|18|36|-2|16|1|114.30|n|255|7.9|183|ADN|ABERDEEN VOR-DME|0|y|adn-vor"},
      {"earth_nav_variation_zero", "earth_nav VOR: variation 0.0 is MagVar 0",
       x + "3  50.00000000  010.00000000      0 11000  25    0.0 ZZZ  ZERO VOR\n", 0,
       "1|50|0|0|10|0|0|110.00|n|25|0|0|ZZZ|ZERO VOR|0|y|zzz-vor"},
      {"earth_nav_ndb_blanks_in_name", "earth_nav NDB: runs of blanks in the name kept",
       x + "2  57.13833300 -002.40472200      0   336  15    0.0 AQ   ABERDEEN   NDB\n", 0,
       "3|57|8|18|-2|24|17|336|n|15|0|AQ|ABERDEEN   NDB|y|aq-ndb"},
      {"range_zero", "range 0 is refused", x + "2  57.0 -002.0  0   336   0    0.0 AQ   A NDB\n", 0,
       "refused: range 0 nm: 1 to 255 nm"},
      {"ils_model_magvar",
       "ILS: row 4's position and heading, the first row 6's angle, the model's MagVar, not a "
       "VOR's",
       xp_ils_edac, 2,
       "2|50|58|24|12|29|43|108.70|n|18|-4.7|191|220|3.30|IALW|EDAC 22 ILS-cat-I|0|y|ialw-ils-"
       "edac-22"},
      {"ils_without_row_6", "ILS without its row 6 is passed over",
       x + "4  50.97 012.49 625 10870  18  219.964 IALW EDAC 22  ILS-cat-I\n", 0, "passed over"},
      {"ils_heading_halves", "ILS heading: halves away from zero, 359.5 is 0; glideslope 2.75",
       x + "3  50.0 012.0 0 11400 130 -1.5 V V\n"
           "4  50.97 012.49 625 10870  18  359.5 I1 EDAC 04  ILS\n"
           "6  50.98 012.51 607 10870  10  275359.5 I1 EDAC 04  GS\n",
       1, "2|50|58|12|12|29|24|108.70|n|18|-4.7|191|0|2.75|I1|EDAC 04 ILS|0|y|i1-ils-edac-04"},
      {"ils_glideslope_above_30", "ILS glideslope above 30 is refused",
       x + "3  50.0 012.0 0 11400 130 -1.5 V V\n"
           "4  50.97 012.49 625 10870  18  90.5 I1 EDAC 04  ILS\n"
           "6  50.98 012.51 607 10870  10  3100090.5 I1 EDAC 04  GS\n",
       1, "refused: glideslope angle 31.00: above 0 up to 30 degrees"},
      {"station_csv_as_typed", "station CSV: answers as typed, code and file from the row",
       c + "VOR,MUC,M\xC3\xBCnchen,48.5,11.25,112.3,130,-1.5,450,,,7,,muc\n", 0,
       "1|48|30|0|11|15|0|112.3|n|130|-1.5|450|MUC|M\xFCnchen|7|y|muc"},
      {"station_csv_deactivation", "station CSV: a de-activation asks nothing after the answer",
       c + "NDB,X,,-0.5,-0.5,400,,,,,,,y,\n", 0, "3|-0|30|0|-0|30|0|400|y|y|x-ndb"},
      {"station_csv_magvar_two_words", "station CSV: a MagVar that is not one number is refused",
       c + "VOR,A,A,1,1,112.3,130,3 5,0,,,,,\n", 0, "refused: MagVar \"3 5\" is not one word"},
      {"station_csv_device_file_name", "station CSV: CONOUT$ as the file name is refused",
       c + "NDB,A,A,1,1,400,25,,0,,,,,conout$.x\n", 0,
       "refused: file name \"conout$.x\" is none the dialogue takes (1 to 35 printable characters, "
       "no device name)"},
  };
}

class mapping : public testing::TestWithParam<mapping_case> {};

TEST_P(mapping, gives_the_answers) {
  EXPECT_EQ(GetParam().expect, mapped(GetParam().text, GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(table, mapping, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<mapping_case>& i) {
                           return std::string(i.param.name);
                         });

// The same ILS as in ils_model_magvar: the run's values turn the range from 18 to 60 and the
// MagVar from the model's -4.7 to -2.5, and leave the other answers as they were.
TEST(mapping, values_for_the_run_replace_range_and_ils_magvar) {
  run_values v;
  v.range = "60";
  v.magvar = "-2.5";
  EXPECT_EQ(
      "2|50|58|24|12|29|43|108.70|n|60|-2.5|191|220|3.30|IALW|EDAC 22 ILS-cat-I|0|y|ialw-"
      "ils-edac-22",
      mapped(xp_ils_edac, 2, v));
}

// One station built in memory, with no input file behind it, and the run's values it is mapped
// with; name is both the test's name and what is printed.
struct magvar_case {
  const char* name;
  station s;
  run_values v;
  std::string magvar, source;  // the answer, and where it came from
};
void PrintTo(const magvar_case& c, std::ostream* os) { *os << c.name; }

// A station of the data sets with the fields the MagVar is taken from.
station at(row_kind kind, const std::string& lat, const std::string& lon,
           const std::string& variation, const std::string& heading = "",
           const std::string& course = "", input_format f = input_format::earth_nav) {
  // Besides the fields under test, this fills in what a station needs to get past the refusals,
  // because the test stops at one.
  station s;
  s.format = f;
  s.kind = kind;
  s.ident = "X";
  s.name = "X";
  s.latitude = lat, s.longitude = lon;
  // In the units of the earth_nav rows: whole kHz for an NDB, hundredths of a MHz otherwise, so
  // 11000 is 110.00 MHz.
  s.frequency = kind == row_kind::ndb ? "300" : "11000";
  s.range = "25";
  s.variation = variation;
  s.heading = heading;
  s.magnetic_course = course;
  // Hundredths of a degree in front of three digits of heading: 300 and 000, so 3.00 degrees,
  // within the limit of 30.
  s.glideslope = "300000";
  s.airport = "AAAA", s.runway = "01";
  return s;
}

// date and year are not checked against each other, so the caller keeps them in step, as
// 2030-01-01 with 2030.0; the date shows up in the source text of a value from the model.
run_values on(const std::string& date, double year, const std::string& magvar = "") {
  run_values v;
  v.date = date, v.year = year, v.magvar = magvar;
  return v;
}

class magvar_source : public testing::TestWithParam<magvar_case> {};

TEST_P(magvar_source, gives_the_answer_and_says_where_it_came_from) {
  const magvar_case& c = GetParam();
  mapped_station m;
  map_station(c.s, c.v, m);
  // Stops the test here, since a refused station may lack an answer 10, and at would then throw.
  ASSERT_EQ("", m.refused);
  // MagVar is answer 10, counted from 0: after the kind come six numbers of position, the
  // frequency, the de-activation and the range. An NDB is not asked for it and has its elevation
  // there, so its answer is not read.
  EXPECT_EQ(c.magvar, c.s.kind == row_kind::ndb ? "" : m.answers.at(10));
  EXPECT_EQ(c.source, m.magvar_source);
}

const run_values day = on("2026-01-01", 2026.0);
const row_kind vor = row_kind::vor, ils = row_kind::ils;

// A VOR's declared variation beats the value given for the run, and that value beats an ILS's
// magnetic course; the model steps in when none of them is there. West is positive, so a declared
// 0.549 turns into -0.549 and 357.5 into 2.5. For an ILS, MagVar is the magnetic course less the
// heading, brought within 180: 95 - 92.35 = 2.65 gives 2.7, 3 - 359.96 + 360 = 3.04 gives 3.0, and
// 358 - 2.05 - 360 = -4.05 gives -4.1.
INSTANTIATE_TEST_SUITE_P(
    table, magvar_source,
    testing::Values(
        magvar_case{"vor_declared", at(vor, "50", "10", "-17.0"), day, "17.0", "declared"},
        magvar_case{"vor_declared_east", at(vor, "50", "10", "0.549"), day, "-0.549", "declared"},
        magvar_case{"vor_declared_over_180", at(vor, "50", "10", "357.5"), day, "2.5", "declared"},
        // Not the declared variation's "-2.0" of a VOR nearby: the model's.
        magvar_case{"vor_undeclared_model", at(vor, "50", "10", ""), day, "-4.0",
                    "model 2025 at 2026-01-01"},
        magvar_case{"ils_810_model", at(ils, "50.97", "12.49", "", "219.964"), day, "-4.7",
                    "model 2025 at 2026-01-01"},
        magvar_case{"model_at_another_day", at(vor, "41.3", "2.1", ""), on("2030-01-01", 2030.0),
                    "-2.5", "model 2025 at 2030-01-01"},
        magvar_case{"model_at_its_first_day", at(vor, "41.3", "2.1", ""), on("2025-01-01", 2025.0),
                    "-1.9", "model 2025 at 2025-01-01"},
        magvar_case{"ils_course_halves_away_from_zero", at(ils, "50", "10", "", "92.35", "95"), day,
                    "2.7", "magnetic course"},
        magvar_case{"ils_course_across_north", at(ils, "50", "10", "", "359.96", "3"), day, "3.0",
                    "magnetic course"},
        magvar_case{"ils_course_east_halves", at(ils, "50", "10", "", "2.05", "358"), day, "-4.1",
                    "magnetic course"},
        magvar_case{"ils_course_equal", at(ils, "50", "10", "", "90", "90"), day, "0.0",
                    "magnetic course"},
        magvar_case{"ils_given_over_the_course", at(ils, "50", "10", "", "92.35", "95"),
                    on("2026-01-01", 2026.0, "-2.5"), "-2.5", "given"},
        magvar_case{"vor_declared_despite_given", at(vor, "50", "10", "-1.0"),
                    on("2026-01-01", 2026.0, "-2.5"), "1.0", "declared"},
        magvar_case{"ndb_none", at(row_kind::ndb, "50", "10", ""), day, "", ""}),
    [](const testing::TestParamInfo<magvar_case>& i) { return std::string(i.param.name); });

// Names shared by stations get the frequency, then the position; the rest
// keep the plain one.
TEST(names, are_made_unique_by_the_stations_own_values) {
  const std::string h = ourairports_header;
  // The two AP stations differ in frequency, which is enough to part them. The two LB ones share
  // 115.2 MHz as well, so they need the position. XY has the frequency and position of the first
  // AP, but no other station shares its plain name.
  const std::string text =
      h + oa("AP", "Aberporth", "NDB", "371", "52", "-4", "0", "", "", "LOW") +
      oa("AP", "Taupo", "NDB", "230", "-38", "176", "0", "", "", "LOW") +
      oa("LB", "One", "VOR", "115200", "10", "10", "0", "1", "", "LOW") +
      oa("LB", "Two", "VOR", "115200", "-10.5", "-170.25", "0", "1", "", "LOW") +
      oa("XY", "Only", "NDB", "371", "52", "-4", "0", "", "", "LOW");
  const run_reading r = read_as_run(text);
  ASSERT_TRUE(r.readable) << r.message;
  std::vector<std::string> names;
  for (const mapped_station& m : r.mapped) names.push_back(m.base);
  // In file order. The position is written as degrees, minutes and seconds without separators,
  // with three digits for degrees of longitude and a letter in place of the sign: -10.5 is 103000s
  // and -170.25 is 1701500w.
  EXPECT_EQ((std::vector<std::string>{"ap-ndb-371", "ap-ndb-230", "lb-vor-11520-100000n0100000e",
                                      "lb-vor-11520-103000s1701500w", "xy-ndb"}),
            names);
}

}  // namespace
