// The program's own sine: correctly rounded values worked out with 2400-bit
// arithmetic, and agreement with the C library's sin over wide ranges.
#include "encodings/sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/support.h"

namespace {

std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Distance in representable doubles, for two finite values of one sign.
std::uint64_t ulps_apart(double a, double b) {
  const std::uint64_t ua = bits_of(a) & 0x7FFFFFFFFFFFFFFFull;
  const std::uint64_t ub = bits_of(b) & 0x7FFFFFFFFFFFFFFFull;
  return ua > ub ? ua - ub : ub - ua;
}

struct sine_case {
  double x, want;
};

TEST(sine, is_correctly_rounded_at_the_hard_places) {
  // clang-format off
  const sine_case cases[] = {
    {0x0.0000000000001p-1022, 0x0.0000000000001p-1022},  // smallest subnormal
    {0x1.fffffffffffffp-27, 0x1.fffffffffffffp-27},  // largest input returned unchanged
    {0x1.0000000000000p-26, 0x1.0000000000000p-26},  // first input through the series
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1},  // pi/4 rounded: no reduction
    {0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1},  // next double: reduced, k = 1
    {0x1.921fb54442d18p+0, 0x1.0000000000000p+0},  // pi/2 rounded: tiny remainder, exact reduction
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},  // pi rounded: tiny remainder, exact reduction
    {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52},  // 2pi rounded: tiny remainder, exact reduction
    {0x1.88b2f704a940ap+10, 0x1.2c3beb21e1e21p-44},  // 1000pi/2 rounded: tiny remainder, exact reduction
    {0x1.f37cb624089e2p+19, 0x1.a02987150f13ap-35},  // 651230pi/2 rounded: tiny remainder, exact reduction
    {0x1.fffffffffffffp+19, 0x1.526ccb2de52a8p-2},  // largest Cody-Waite input
    {0x1.0000000000000p+20, 0x1.526ccb2fc8656p-2},  // smallest Payne-Hanek input
    {0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1},  // 1e22
    {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0},  // the double nearest a multiple of pi/2
    {0x1.6ac5b262ca1ffp+850, -0x1.14ae72e6ba22fp-60},  // twice that, near a multiple of pi
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8},  // largest double
    {0x1.cbcf5ec78993cp+1, -0x1.be06816d8b9c9p-2},  // near a midpoint: glibc rounds it the other way
    {0x1.7be0b29306cebp+2, -0x1.5cd05236857adp-2},  // near a midpoint: glibc rounds it the other way
    {0x1.112f2751d28fdp+17, 0x1.41342471506d7p-2},  // near a midpoint: glibc rounds it the other way
    {0x1.7efcd0524e795p+19, -0x1.b292042d96411p-3},  // near a midpoint: glibc rounds it the other way
    {0x1.7e6565bf26877p+39, -0x1.3c9dd5d53b635p-1},  // near a midpoint: glibc rounds it the other way
    {0x1.2b4fb4002ba35p+46, 0x1.d04c3dec6713bp-1},  // near a midpoint: glibc rounds it the other way
    {0x1.1c279ba86d777p+10, -0x1.30cde73731703p-1},  // near a midpoint: glibc rounds it the other way
    {0x1.f36a8cdcfa735p+230, 0x1.7ddfad476a777p-1},  // near a midpoint: glibc rounds it the other way
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(bits_of(c.want), bits_of(sine(c.x)))
        << hex_float(c.x) << " gives " << hex_float(sine(c.x));
    EXPECT_EQ(bits_of(-c.want), bits_of(sine(-c.x))) << "-" << hex_float(c.x);
  }
}

TEST(sine, keeps_the_sign_of_zero_and_gives_nan_for_what_is_not_finite) {
  EXPECT_EQ(bits_of(0.0), bits_of(sine(0.0)));
  EXPECT_EQ(bits_of(-0.0), bits_of(sine(-0.0)));
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(sine(-std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::quiet_NaN())));
}

// Random doubles from a fixed seed, built from the generator's bits alone so
// that the inputs are the same with every standard library.
struct range {
  const char* name;
  double (*draw)(std::mt19937_64&);
};

double fraction(std::mt19937_64& g) { return static_cast<double>(g() >> 11) * 0x1p-53; }

// m * 2^e with a random 53-bit m and e uniform in [lo, hi]: spread evenly
// over the binades.
double binades(std::mt19937_64& g, int lo, int hi) {
  const auto span = static_cast<std::uint64_t>(hi - lo + 1);
  const int e = lo + static_cast<int>(g() % span);
  return std::ldexp(1.0 + fraction(g), e);
}

const range ranges[] = {
    {"below 1", [](std::mt19937_64& g) { return binades(g, -30, -1); }},
    {"one turn", [](std::mt19937_64& g) { return fraction(g) * 6.283185307179586; }},
    {"up to 1e6", [](std::mt19937_64& g) { return fraction(g) * 1e6; }},
    {"up to 1e22", [](std::mt19937_64& g) { return binades(g, 0, 72); }},
    {"up to 1e300", [](std::mt19937_64& g) { return binades(g, 0, 995); }},
};

// glibc's sin is within 1 ulp and rounds correctly but for about 0.14% of
// these inputs (measured over 10^8 of them); where the two differ, this sine is
// the correctly rounded one. A reduction or series that lost bits would
// differ far more often, or by more than 1 ulp.
TEST(sine, agrees_with_the_c_library_but_for_rare_last_bits) {
  const int draws = 60000;
  std::mt19937_64 g(20261231);
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.name);
    int differ = 0;
    for (int i = 0; i < draws; ++i) {
      const double x = (g() & 1) ? r.draw(g) : -r.draw(g);
      const double ours = sine(x), theirs = std::sin(x);
      if (ours == theirs) continue;
      ++differ;
      ASSERT_EQ(std::signbit(ours), std::signbit(theirs)) << hex_float(x);
      ASSERT_EQ(1u, ulps_apart(ours, theirs))
          << hex_float(x) << ": " << hex_float(ours) << " " << hex_float(theirs);
    }
    EXPECT_LE(differ, draws / 400) << differ << " of " << draws << " differ";
  }
}

}  // namespace
