// What each written file switches off besides: the stations of its section
// inside its exclusion box that the run does not write, with their distance.
#include "import/side_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placed_identity.h"
#include "support/support.h"

namespace {

navaid_entry entry(std::int16_t type, std::int16_t dlat, std::int16_t mlat, std::int16_t slat,
                   std::int16_t dlon, std::int16_t mlon, std::int16_t slon) {
  navaid_entry e;
  e.navtyp = type;
  e.freq = type == ndb ? 400.0 : 110.3;
  e.range = 25;
  e.g0glat = dlat, e.g0mlat = mlat, e.g0slat = slat;
  e.g0glon = dlon, e.g0mlon = mlon, e.g0slon = slon;
  return e;
}

// The box the core writes into the file, read back: 0.002 degrees of
// latitude and 0.003 of longitude each way, to the file's units.
TEST(side_effects, the_box_is_the_files_exclusion_box_in_degrees) {
  const degree_box b = deactivation_box(entry(ils, 41, 17, 24, 2, 4, 12));
  EXPECT_NEAR(41.29 + 0.002, b.north, 1e-5);
  EXPECT_NEAR(41.29 - 0.002, b.south, 1e-5);
  EXPECT_NEAR(2.07 + 0.003, b.east, 1e-7);
  EXPECT_NEAR(2.07 - 0.003, b.west, 1e-7);
  EXPECT_TRUE(box_holds(b, b.north, b.east));
  EXPECT_FALSE(box_holds(b, b.north + 1e-7, 2.07));
  EXPECT_FALSE(box_holds(b, 41.29, b.west - 1e-7));
  // On 180 west the box reaches across to the east.
  const degree_box w = deactivation_box(entry(vor, -40, 0, 0, -180, 0, 0));
  EXPECT_GT(w.west, w.east);
  EXPECT_TRUE(box_holds(w, -40.0, 179.999));
  EXPECT_TRUE(box_holds(w, -40.0, -179.999));
  EXPECT_FALSE(box_holds(w, -40.0, 179.99));
}

// An ILS-only import of an airport whose VOR stands in the localizer's box:
// the VOR is switched off and said; an NDB there is in another section, a
// VOR just beyond the box is not touched.
TEST(side_effects, an_ils_whose_box_holds_a_vor_not_written_names_it) {
  const std::vector<navaid_entry> written = {entry(ils, 41, 17, 24, 2, 4, 12),
                                             entry(ndb, 52, 0, 0, -4, 0, 0)};
  const std::vector<station_identity> others = {
      at(row_kind::vor, "FAR", 41.2925, 2.07),    // 0.0025 north: outside
      at(row_kind::vor, "BCN", 41.2915, 2.0720),  // inside
      at(row_kind::ndb, "BN", 41.2901, 2.0701),   // inside, but an NDB
      at(row_kind::ils, "IBC", 41.2885, 2.0680),  // inside, an ILS: the same section
      at(row_kind::ndb, "AP", 52.001, -4.002),    // inside the NDB's box
      at(row_kind::vor, "APV", 52.0, -4.0),       // at the NDB, but a VOR
  };
  const std::vector<side_effect> found = side_effects(written, others);
  ASSERT_EQ(3u, found.size());
  EXPECT_EQ(0u, found[0].file);
  EXPECT_EQ(1u, found[0].station);
  EXPECT_NEAR(0.236, found[0].km, 0.001);
  EXPECT_NEAR(found[0].km / 1.852, found[0].nm, 1e-12);
  EXPECT_EQ(3u, found[1].station);
  EXPECT_EQ(1u, found[2].file);
  EXPECT_EQ(4u, found[2].station);
}

// Many stations on one band of latitude: each box sees only its own.
TEST(side_effects, every_station_of_a_dense_band_is_found_once) {
  std::vector<navaid_entry> written;
  std::vector<station_identity> others;
  for (std::int16_t m = 0; m < 60; ++m) {
    written.push_back(entry(vor, 10, 0, 0, 20, m, 0));
    others.push_back(at(row_kind::vor, "X", 10.001, 20.0 + m / 60.0 + 0.001));
    others.push_back(at(row_kind::vor, "Y", 10.001, 20.0 + m / 60.0 + 0.005));
  }
  const std::vector<side_effect> found = side_effects(written, others);
  ASSERT_EQ(60u, found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(i, found[i].file);
    EXPECT_EQ(2 * i, found[i].station);
  }
}

}  // namespace
