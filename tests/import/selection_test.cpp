// The selection by ICAO region, which only earth_nav.dat 1100 and later
// gives, and the options that no input of a run can match.
#include "import/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An input known by its format and version alone, with no rows filled in.
input_rows of(input_format f, const std::string& version = "") {
  input_rows in;
  in.format = f;
  in.version = version;
  return in;
}

TEST(selection, region_takes_the_rows_of_its_icao_regions_in_any_case) {
  options o;
  o.regions = {"LE", "K1"};
  station s;
  s.kind = row_kind::vor;
  // One station is reused and its region changed each time. An empty region is not taken once
  // regions are asked for.
  for (const auto& [region, taken] : std::vector<std::pair<std::string, bool>>{
           {"LE", true}, {"le", true}, {"K1", true}, {"LF", false}, {"", false}}) {
    s.region = region;
    EXPECT_EQ(taken, selected(o, s)) << region;
  }
  EXPECT_TRUE(any_selection(o));
}

TEST(selection, region_matches_only_in_1100_and_later) {
  options o;
  o.regions = {"LE"};
  // An empty result means that the options can match something in the inputs.
  for (const char* version : {"1100", "1150", "1200"})
    EXPECT_EQ("", unmatched_selection(o, {of(input_format::earth_nav, version)})) << version;
  EXPECT_EQ("--region cannot match: no ICAO regions in earth_nav.dat 810",
            unmatched_selection(o, {of(input_format::earth_nav, "810")}));
  // One input with regions is enough: the ourairports one beside it brings no complaint.
  EXPECT_EQ("", unmatched_selection(
                    o, {of(input_format::ourairports), of(input_format::earth_nav, "1200")}));
}

}  // namespace
