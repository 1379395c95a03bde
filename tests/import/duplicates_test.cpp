// One station, one file: who is one station (any letter case, within 10 NM,
// an ILS by airport and runway), the first in the order of the inputs
// written, and what the others differ in.
#include "import/duplicates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/identity.h"
#include "import/station.h"
#include "placed_identity.h"
#include "read_as_run.h"
#include "support/support.h"

namespace {

// Degrees of latitude per km on the sphere distance_km uses.
constexpr double degrees_per_km = 180.0 / (6371.0 * 3.14159265358979323846);

// what serves twice: gtest prints it for a failing case, and test_name makes the case's name from
// it, so no two entries may share a text.
struct identity_case {
  const char* what;
  station_identity a, b;
  bool same;
};
void PrintTo(const identity_case& c, std::ostream* os) { *os << c.what; }

class identity : public testing::TestWithParam<identity_case> {};

// Asks the question two ways, by comparing the pair directly and by looking b up in an index that
// holds just a, so that the index and same_station can't drift apart. A hit is position 0, the
// place of the first station added.
TEST_P(identity, tells_one_station_from_two) {
  EXPECT_EQ(GetParam().same, same_station(GetParam().a, GetParam().b));
  identity_index index;
  index.add(GetParam().a);
  EXPECT_EQ(GetParam().same ? 0u : no_station, index.find(GetParam().b));
}

// The coordinates stay filled in; only placed says that they don't count.
station_identity unplaced(station_identity w) {
  w.placed = false;
  return w;
}

// 10 NM is 18.52 km, so 18.51 and 18.53 km due north fall 10 m to either side of the limit. The
// pair across 180 is 0.02 degrees of longitude apart, about 1.7 km at 40 south, though the plain
// difference is 359.98. The first ILS pair is 0.3 degrees apart, some 33 km, and still one
// station.
const identity_case identity_cases[] = {
    {"ident in any letter case", at(row_kind::vor, "LON", 51.5, -0.5),
     at(row_kind::vor, "lon", 51.5, -0.5), true},
    {"another kind is another station", at(row_kind::vor, "LON", 51.5, -0.5),
     at(row_kind::ndb, "LON", 51.5, -0.5), false},
    {"just inside 10 NM", at(row_kind::ndb, "AP", 52.0, -4.0),
     at(row_kind::ndb, "AP", 52.0 + 18.51 * degrees_per_km, -4.0), true},
    {"just outside 10 NM", at(row_kind::ndb, "AP", 52.0, -4.0),
     at(row_kind::ndb, "AP", 52.0 + 18.53 * degrees_per_km, -4.0), false},
    {"10 NM across 180", at(row_kind::vor, "X", -40.0, 179.99),
     at(row_kind::vor, "X", -40.0, -179.99), true},
    {"ILS of one airport and runway however far apart",
     at(row_kind::ils, "ILBA", 53.0, -1.0, "EGNM", "32"),
     at(row_kind::ils, "ilba", 53.3, -1.0, "egnm", "32"), true},
    {"ILS of another runway", at(row_kind::ils, "ILBA", 53.0, -1.0, "EGNM", "32"),
     at(row_kind::ils, "ILBA", 53.0, -1.0, "EGNM", "14"), false},
    {"ILS of another airport", at(row_kind::ils, "ILBA", 53.0, -1.0, "EGNM", "32"),
     at(row_kind::ils, "ILBA", 53.0, -1.0, "EGNX", "32"), false},
    {"ILS without an airport by its position", at(row_kind::ils, "IAA", 10.0, 10.0),
     at(row_kind::ils, "IAA", 10.01, 10.0), true},
    {"a station without a position is no other's", unplaced(at(row_kind::vor, "LON", 51.5, -0.5)),
     at(row_kind::vor, "LON", 51.5, -0.5), false},
};

INSTANTIATE_TEST_SUITE_P(table, identity, testing::ValuesIn(identity_cases),
                         [](const testing::TestParamInfo<identity_case>& i) {
                           return test_name(i.param.what);
                         });

station_facts facts(station_identity w, const std::string& frequency, const std::string& position,
                    const std::string& elevation, const std::string& range,
                    const std::string& name) {
  return {std::move(w), frequency, position, elevation, range, name, name};
}

// Stations 0, 2 and 3 are one NDB, 1 and 4 one VOR at the same spot; 5 has the NDB's ident but
// lies a degree north, about 111 km, so it stands alone.
TEST(duplicates, the_first_is_written_and_each_other_says_what_differs) {
  const std::vector<station_facts> stations = {
      facts(at(row_kind::ndb, "ANC", 61.0, -150.0), "374", "61 0 0 -150 0 0", "30", "25", "A"),
      facts(at(row_kind::vor, "ANC", 61.0, -150.0), "114.3", "61 0 0 -150 0 0", "30", "130", "A"),
      facts(at(row_kind::ndb, "anc", 61.0003, -150.0), "375", "61 0 1 -150 0 0", "30", "25", "A"),
      facts(at(row_kind::ndb, "ANC", 61.0, -150.0), "374", "61 0 0 -150 0 0", "30", "25", "A"),
      facts(at(row_kind::vor, "ANC", 61.0, -150.0), "114.3", "61 0 0 -150 0 0", "61", "40", "B"),
      facts(at(row_kind::ndb, "ANC", 62.0, -150.0), "374", "62 0 0 -150 0 0", "30", "25", "A"),
  };
  const duplicate_groups g = group_duplicates(stations);
  // Each entry is the index of the station written for that one; 0, 1 and 5 hold their own index
  // and are the ones written.
  EXPECT_EQ((std::vector<std::size_t>{0, 1, 0, 0, 1, 5}), g.first);
  ASSERT_EQ(3u, g.duplicates.size());
  EXPECT_EQ(2u, g.duplicates[0].station);
  // 0.0003 degrees of latitude is about 0.033 km, shown as 0.03. The ident's other letter case is
  // not listed as a difference.
  EXPECT_EQ("frequency 374 / 375 kHz; position 0.03 km apart", g.duplicates[0].differs);
  EXPECT_EQ("the same values", g.duplicates[1].differs);
  EXPECT_EQ(1u, g.duplicates[2].first);
  EXPECT_EQ("elevation 30 / 61 m; range 130 / 40 nm; name \"A\" / \"B\"", g.duplicates[2].differs);
}

// Every station of one input as the run maps it, in file order.
std::vector<station_facts> mapped_facts(const std::string& path, std::size_t file) {
  const run_reading r = read_as_run(read_file(path), file);
  EXPECT_TRUE(r.readable) << r.message;
  std::vector<station_facts> all;
  for (const mapped_station& m : r.mapped)
    if (m.row != nullptr) all.push_back(facts_of(m));
  return all;
}

// The OurAirports and earth_nav.dat extracts of the same regions: a station
// that both hold is written once, from the input given first, and no two
// stations left are one.
TEST(duplicates, two_data_sets_of_one_region_give_each_station_once) {
  const std::string data = KORVELIX_REALDATA;
  std::vector<station_facts> all = mapped_facts(data + "/ourairports_navaids_extract.csv", 0);
  const std::size_t from_ourairports = all.size();
  for (station_facts& f : mapped_facts(data + "/earth_nav_810_extract.dat", 1))
    all.push_back(std::move(f));
  const duplicate_groups g = group_duplicates(all);

  identity_index firsts;
  std::vector<std::size_t> where;
  // firsts and where grow together, so where[k] leads from a position in the index back to the
  // station's index in all.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (g.first[i] == i) firsts.add(all[i].who), where.push_back(i);
  for (std::size_t k = 0; k < firsts.size(); ++k) {
    // Without this mask each station would find itself; with it, a hit means that two written
    // stations are one.
    std::vector<bool> itself(firsts.size(), false);
    itself[k] = true;
    EXPECT_EQ(no_station, firsts.find(firsts.at(k), itself)) << "row " << where[k];
  }

  std::map<std::string, std::string> london;  // LON VOR: which input and what differs
  std::size_t across = 0;
  for (const duplicate& d : g.duplicates) {
    EXPECT_LT(d.first, d.station);
    // Indexes from from_ourairports on belong to the second file, so this counts the pairs that
    // cross the inputs, not duplicates within one data set.
    if (d.first < from_ourairports && d.station >= from_ourairports) ++across;
    if (all[d.station].who.ident == "LON" && all[d.station].who.kind == row_kind::vor)
      london[all[d.first].row_name] = d.differs;
  }
  EXPECT_EQ(
      (std::map<std::string, std::string>{{"London", "name \"London\" / \"LONDON VOR-DME\""}}),
      london);
  // Keeps the checks above from passing on extracts that hardly overlap.
  EXPECT_GT(across, 100u) << "stations of both data sets";
}

}  // namespace
