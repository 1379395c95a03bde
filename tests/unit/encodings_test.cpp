// Encodings and derived values, checked against the worked values of the
// scenery format, never against the code's own formulas.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "encodings/angles.h"
#include "encodings/derive.h"

namespace {

// South and west carry the minus in each part that is not zero, because the parts are simply
// added: -34 -49 -20 is -34 - 49/60 - 20/3600. A minus on the degrees alone would pull the
// position back toward zero.
struct grad_case {
  std::int16_t gg, gm, gs;
  double want;
};

TEST(grad, joins_degrees_minutes_seconds_with_their_signs) {
  const grad_case cases[] = {
      {47, 27, 30, 47.458333333333336},
      {8, 33, 0, 8.55},
      {-34, -49, -20, -34.82222222222222},
      {-58, -32, -10, -58.53611111111111},
      {0, 30, 0, 0.5},
      {0, -30, 0, -0.5},  // the sign may sit in the minutes alone
  };
  // The doubles are compared exactly, without a tolerance, so even a reordering of the sum in grad
  // that changes the last bit can fail here.
  for (const auto& c : cases)
    EXPECT_EQ(c.want, grad(c.gg, c.gm, c.gs)) << c.gg << " " << c.gm << " " << c.gs;
}

struct long_case {
  // The four conversions share one signature, which lets a single table drive them all; the name
  // is kept beside the pointer for the failure message.
  std::int32_t (*fn)(double);
  const char* name;
  double deg;
  std::int32_t want;
};

// 90 degrees of latitude are 10001750 units for glat1m and half that for glat2m; a full circle is
// 2^32 units for glon32 and 2^24 for glon24. Truncation comes before wrapping, which is why 181
// and -179 degrees differ by one: 2159414112.7 is cut to 2159414112 and wraps to -2135553184,
// while -2135553183.3 is cut to -2135553183. The result of glon24 is not wrapped at 24 bits, so
// 180 stays positive.
TEST(encodings, truncate_toward_zero_and_wrap) {
  const long_case cases[] = {
      {glat1m, "glat1m", 47.458333333333336, 5274070},
      {glat2m, "glat2m", 47.458333333333336, 2637035},
      {glon32, "glon32", 8.55, 102005473},
      {glon24, "glon24", 8.55, 398458},
      {glat1m, "glat1m", -34.82222222222222, -3869812},
      {glat2m, "glat2m", -34.82222222222222, -1934906},
      {glon32, "glon32", -58.53611111111111, -698363007},
      {glon24, "glon24", -58.53611111111111, -2727980},
      {glon24, "glon24", 180.0, 8388608},
      {glon24, "glon24", -180.0, -8388608},
      {glon24, "glon24", -0.5, -23301},  // toward zero, not the floor -23302
      {glat1m, "glat1m", -0.5, -55565},
      // Divided first, as the formula runs: multiplied first gives -5600980.
      {glat1m, "glat1m", -50.4, -5600979},
      {glat1m, "glat1m", 90.0, 10001750},
      {glat2m, "glat2m", 90.0, 5000875},
      {glat1m, "glat1m", 91.5, 10168445},  // beyond the pole the scale goes on
      {glon32, "glon32", 180.0, std::numeric_limits<std::int32_t>::min()},
      {glon32, "glon32", -180.0, std::numeric_limits<std::int32_t>::min()},
      {glon32, "glon32", 181.0, -2135553184},  // wraps, does not saturate
      {glon32, "glon32", -179.0, -2135553183},
      {glat1m, "glat1m", 0.0, 0},
      {glat2m, "glat2m", 0.0, 0},
      {glon32, "glon32", 0.0, 0},
      {glon24, "glon24", 0.0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, c.fn(c.deg)) << c.name << "(" << c.deg << ")";
}

// A circle is 65536 units, and the upper half shows as negative numbers in a signed 16-bit value:
// 250 degrees give 45511.1, cut to 45511, and 45511 - 65536 is -20025.
TEST(encodings, glon16_is_a_bit_pattern_of_the_full_circle) {
  const struct {
    double deg;
    std::int16_t want;
  } cases[] = {
      {8.55, 1556},    {-58.53611111111111, -10656},
      {160.0, 29127},  {250.0, -20025},  // 0xB1C7, the pattern 45511
      {270.0, -16384}, {359.0, -183},
      {180.0, -32768}, {0.0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, glon16(c.deg)) << "glon16(" << c.deg << ")";
}

// Truncation keeps the low bits of the exact whole number for every double.
TEST(encodings, truncation_is_defined_for_every_double) {
  // A plain cast to an integer is undefined once the value does not fit, so these inputs need a
  // defined path. Near 2^63 doubles lie 2048 apart, so 2^63 + 12288 is exact and its low bits are
  // 12288. Infinities and NaN have no whole number and give 0.
  const struct {
    double x;
    std::int32_t want32;
    std::int16_t want16;
  } cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {4294967296.0 + 5.0, 5, 5},  // 2^32 + 5
      {-4294967296.0 - 5.0, -5, -5},
      {9223372036854775808.0, 0, 0},  // 2^63: too large for a 64-bit integer
      {9223372036854775808.0 + 4096.0 * 3, 12288, 12288},
      {1e300, 0, 0},  // a multiple of 2^32
      {std::numeric_limits<double>::infinity(), 0, 0},
      {-std::numeric_limits<double>::infinity(), 0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {65537.0, 65537, 1},
      {32768.0, 32768, -32768},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.want32, truncate32(c.x)) << c.x;
    EXPECT_EQ(c.want16, truncate16(c.x)) << c.x;
  }
}

// Eleven of the twelve arguments are numbers that convert into one another silently, so the
// compiler will not notice a swap; the position is latitude, then longitude, in degrees, minutes,
// seconds. Altitude, code, glideslope and the texts keep their defaults.
navaid_entry entry(std::int16_t navtyp, double freq, std::int16_t range, double magvar,
                   std::int16_t locg, std::int16_t glat, std::int16_t mlat, std::int16_t slat,
                   std::int16_t glon, std::int16_t mlon, std::int16_t slon, bool eliminate) {
  navaid_entry e;
  e.navtyp = navtyp;
  e.freq = freq;
  e.range = range;
  e.magvar = magvar;
  e.locg = locg;
  e.g0glat = glat, e.g0mlat = mlat, e.g0slat = slat;
  e.g0glon = glon, e.g0mlon = mlon, e.g0slon = slon;
  e.eliminate = eliminate;
  return e;
}

// Values that a run leaves unset must stay as they were: a marker shows it.
constexpr std::int16_t unset = 0x5A5A;

// The whole numbers must match exactly, the two reals to within the rounding of their 12 printed
// decimals. The 24h and 24l fields are one 24-bit value split in two: for the VOR, 40 * 65536 +
// 15595 is 2637035, the glat2m value of its latitude. A negative value keeps its low 24 bits, so
// the high part runs from 0 to 255.
struct derive_case {
  const char* name;
  navaid_entry e;
  double glat, glon;  // as printed, to 12 decimals
  std::int16_t channel, bcdfreq, fsmagvar, fsrange, locnfs16;
  std::int16_t glatfs24h, glatfs24l, glonfs24h, glonfs24l;
  std::int32_t glatplusfs32, glatminusfs32, glonplusfs32, glonminusfs32;
  std::int16_t glatplusfs16, glatminusfs16;
  std::int32_t nexclfs32, sexclfs32, eexclfs32, wexclfs32;
};

TEST(derive_fs_values, four_runs_field_by_field) {
  // clang-format off
  const derive_case cases[] = {
    {"VOR", entry(1, 114.85, 50, 1.5, 0, 47, 27, 30, 8, 33, 0, false),
     47.458333333333, 8.55,
     137, 0x0114, 273, 45, unset,
     40, 15595, 6, 5242,
     5496332, 5051809, 125866402, 78144543,
     10735, 9866,
     5274293, 5273848, 102041264, 101969681},
    {"ILS", entry(2, 109.10, 18, 12.5, 160, -33, -56, -47, 151, 10, 38, false),
     -33.946388888889, 151.177222222222,
     22, 0x0109, 2275, 16, 29127,
     227, 14304, 107, -32519,
     -3550219, -3994742, 1827475444, 1779753585,
     -6934, -7802,
     -3772258, -3772703, 1803650306, 1803578723},
    {"NDB", entry(3, 350, 25, 0, 0, -34, -49, -20, -58, -32, -10, false),
     -34.822222222222, -58.536111111111,
     -1, 0x0350, unset, 22, unset,
     226, 31174, 214, 24532,
     -3647551, -4092074, -674502078, -722223937,
     -7124, -7992,
     -3869590, -3870035, -698327216, -698398799},
    {"VOR de-activation", entry(1, 113.60, 0, 0, 0, 52, 18, 0, -1, -5, -30, true),
     52.3, -1.091666666667,
     112, 0x0113, unset, unset, unset,
     44, 22480, 255, 14661,
     6034389, 5589866, 10836838, -36885020,
     11785, 10917,
     5812350, 5811905, -12988299, -13059882},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs_values f;
    // The marker must go in before the call; afterwards it would cover what the call has set.
    f.fsmagvar = f.fsrange = f.locnfs16 = unset;
    derive_fs_values(c.e, f);
    EXPECT_NEAR(c.glat, f.glat, 5e-13);
    EXPECT_NEAR(c.glon, f.glon, 5e-13);
    EXPECT_EQ(c.channel, f.channel);
    EXPECT_EQ(c.bcdfreq, f.bcdfreq);
    EXPECT_EQ(c.fsmagvar, f.fsmagvar);
    EXPECT_EQ(c.fsrange, f.fsrange);
    EXPECT_EQ(c.locnfs16, f.locnfs16);
    EXPECT_EQ(c.glatfs24h, f.glatfs24h);
    EXPECT_EQ(c.glatfs24l, f.glatfs24l);
    EXPECT_EQ(c.glonfs24h, f.glonfs24h);
    EXPECT_EQ(c.glonfs24l, f.glonfs24l);
    EXPECT_EQ(c.glatplusfs32, f.glatplusfs32);
    EXPECT_EQ(c.glatminusfs32, f.glatminusfs32);
    EXPECT_EQ(c.glonplusfs32, f.glonplusfs32);
    EXPECT_EQ(c.glonminusfs32, f.glonminusfs32);
    EXPECT_EQ(c.glatplusfs16, f.glatplusfs16);
    EXPECT_EQ(c.glatminusfs16, f.glatminusfs16);
    EXPECT_EQ(c.nexclfs32, f.nexclfs32);
    EXPECT_EQ(c.sexclfs32, f.sexclfs32);
    EXPECT_EQ(c.eexclfs32, f.eexclfs32);
    EXPECT_EQ(c.wexclfs32, f.wexclfs32);
  }
}

fs_values derived(const navaid_entry& e) {
  fs_values f;
  derive_fs_values(e, f);
  return f;
}

TEST(derive_fs_values, channel_rounds_half_up_from_108) {
  const struct {
    double freq;
    std::int16_t want;
  } cases[] = {{108.00, 0}, {108.05, 1}, {113.60, 112}, {117.95, 199}, {117.99, 200}};
  for (const auto& c : cases)
    EXPECT_EQ(c.want, derived(entry(1, c.freq, 1, 0, 0, 0, 0, 0, 0, 0, 0, false)).channel)
        << c.freq;
  EXPECT_EQ(-1, derived(entry(3, 283, 1, 0, 0, 0, 0, 0, 0, 0, 0, false)).channel);
}

TEST(derive_fs_values, range_magvar_and_localizer_units) {
  const struct {
    std::int16_t range;
    std::int16_t want;
  } ranges[] = {{1, 0}, {2, 1}, {255, 230}};
  // The fraction is dropped, so a range of 1 becomes 0. The factor is slightly above 0.9: exactly
  // 0.9 would make 229.5 of 255, cut to 229 and not 230.
  for (const auto& c : ranges)
    EXPECT_EQ(c.want, derived(entry(3, 283, c.range, 0, 0, 0, 0, 0, 0, 0, 0, false)).fsrange);

  // The unit is again 65536 to the circle, so 2.5 degrees are 455.1 units and both 180 and -180
  // end as -32768. The huge values lie far beyond what the dialogue is asked for and check that
  // the product is reduced, not saturated.
  const struct {
    double magvar;
    std::int16_t want;
  } magvars[] = {
      {-2.5, -455},   {180.0, -32768},  {-180.0, -32768},
      {-0.001, 0},    {1e15, -14560},    // the low 16 bits of the exact product
      {-1e15, 14560}, {7.77e16, 22528},  // a product beyond 2^63
      {1e300, 0},     {1e306, 0},        // the product is no longer finite
  };
  for (const auto& c : magvars)
    EXPECT_EQ(c.want, derived(entry(1, 110, 1, c.magvar, 0, 0, 0, 0, 0, 0, 0, false)).fsmagvar)
        << c.magvar;

  EXPECT_EQ(-16384, derived(entry(2, 110, 1, 0, 270, 0, 0, 0, 0, 0, 0, false)).locnfs16);
}

TEST(derive_fs_values, extremes_of_the_position) {
  // 89 59 59 S, 180 59 59 W: the longitude wraps to the east.
  const fs_values sw = derived(entry(3, 283, 1, 0, 0, -89, -59, -59, -180, -59, -59, false));
  // The latitude is -5000859 units; plus 2^24 that is 11776357, or 179 * 65536 + 45413, and 45413
  // reads as -20123 in a signed 16-bit field.
  EXPECT_EQ(179, sw.glatfs24h);
  EXPECT_EQ(-20123, sw.glatfs24l);
  // A high part below 128 leaves the sign bit of the 24-bit value clear, so a longitude past 180
  // west reads as an eastern one.
  EXPECT_EQ(127, sw.glonfs24h);
  EXPECT_EQ(18946, sw.glonfs24l);

  // 89.5 degrees plus 2 is 91.5, past the pole; the value must go on along the scale and not stop
  // at 90.
  const fs_values pole = derived(entry(3, 283, 1, 0, 0, 89, 30, 0, 0, 0, 0, false));
  EXPECT_EQ(10168445, pole.glatplusfs32);
  EXPECT_EQ(19860, pole.glatplusfs16);

  // The edge 2 degrees east lies at 181 and wraps to a negative number, while the exclusion edge
  // at 179.003 does not reach the date line and stays positive.
  const fs_values date_line = derived(entry(3, 283, 1, 0, 0, 0, 0, 0, 179, 0, 0, false));
  EXPECT_EQ(-2135553184, date_line.glonplusfs32);
  EXPECT_EQ(2135588974, date_line.eexclfs32);
}

// Each decimal digit takes four bits, so 350 becomes 0x0350, which is 848 as a plain number. What
// follows the decimal point is dropped, not rounded: 117.95 gives 0x0117.
TEST(derive_fs_values, bcd_of_the_whole_frequency) {
  const struct {
    std::int16_t navtyp;
    double freq;
    std::int16_t want;
  } cases[] = {{1, 108.0, 0x0108},
               {1, 117.95, 0x0117},
               {3, 350, 0x0350},
               {3, 999, 0x0999},
               {3, 200, 0x0200}};
  for (const auto& c : cases)
    EXPECT_EQ(c.want, derived(entry(c.navtyp, c.freq, 1, 0, 0, 0, 0, 0, 0, 0, 0, false)).bcdfreq)
        << c.freq;
}

}  // namespace
