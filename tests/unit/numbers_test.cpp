// The console's number conversions and notation.
#include "dialogue/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Reading stops at the first character that is not a digit, and a word without leading digits
// gives 0. Larger numbers are taken modulo 2^16, then read as signed: 32768 becomes -32768, and
// -65535 becomes 1.
TEST(to_int16, sign_digits_and_the_low_16_bits) {
  const struct {
    const char* word;
    std::int16_t want;
  } cases[] = {
      {"45", 45},
      {"-33", -33},
      {"+7", 7},
      {"350.5", 350},
      {"12abc", 12},
      {"abc", 0},
      {"-", 0},
      {"+", 0},
      {"--5", 0},
      {"", 0},
      {"32767", 32767},
      {"32768", -32768},
      {"65537", 1},
      {"-65535", 1},
      {"-65536", 0},
      {"99999999999999999999", -1},  // 10^20 - 1 = 65535 modulo 2^16
      {"0000000000000000000000000000042", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, to_int16(c.word)) << '"' << c.word << '"';
}

// end is the count of characters used, which lets a caller see an unread rest: "2,5" gives 2 with
// end 1. An exponent without digits is not consumed, so "1e" ends at 1, and end 0 means that no
// number was found. A value too small for a double becomes zero and still counts as read.
TEST(to_real, the_decimal_grammar_only) {
  const struct {
    const char* word;
    double value;
    std::size_t end;
  } cases[] = {
      {"110.1", 110.1, 5},
      {"108", 108.0, 3},
      {".5", 0.5, 2},
      {"5.", 5.0, 2},
      {"1.e1", 10.0, 4},
      {"1e1", 10.0, 3},
      {"1e7", 1e7, 3},
      {"+3", 3.0, 2},
      {"-2.5", -2.5, 4},
      {"1e", 1.0, 1},
      {"1e+", 1.0, 1},
      {"1e1e1", 10.0, 3},
      {"2,5", 2.0, 1},
      {"110,5", 110.0, 3},
      {"3W", 3.0, 1},
      {"-", 0.0, 0},
      {".", 0.0, 0},
      {"-.", 0.0, 0},
      {"inf", 0.0, 0},
      {"nan", 0.0, 0},
      {"INFINITY", 0.0, 0},
      {"0x10", 0.0, 1},
      {"1e-999", 0.0, 6},
      {"-1e-999", 0.0, 7},
      {"4.9e-324", 4.9e-324, 8},  // subnormal
      {"1e-99999999999999999999", 0.0, 23},
      {"0.000000000000000000000000000001e30", 1.0, 35},
  };
  for (const auto& c : cases) {
    // Start values that no case expects, so an output the call fails to set shows up.
    double value = -99.0;
    std::size_t end = 99;
    EXPECT_TRUE(to_real(c.word, value, end)) << c.word;
    EXPECT_EQ(c.value, value) << c.word;
    EXPECT_EQ(c.end, end) << c.word;
  }
  double value;
  std::size_t end;
  ASSERT_TRUE(to_real("-0", value, end));
  // Minus zero equals zero under ==, so the table's comparison could not see a lost sign.
  EXPECT_TRUE(std::signbit(value));
}

// Unlike a value that is too small, one that is too large makes the call return false. The last
// word gets there by digits alone, without an exponent.
TEST(to_real, beyond_a_double_is_refused) {
  for (const char* word :
       {"1e999", "-1e999", "1e99999999999999999999", "2e308",
        "100000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000"}) {
    double value;
    std::size_t end;
    EXPECT_FALSE(to_real(word, value, end)) << word;
  }
}

// Rounding to six digits comes first and the notation is chosen from the result: 999999.5 rounds
// up to 1000000 and so prints as 1e+06, while 123456 stays plain. At the small end 0.0001 is still
// plain and 0.00001 is not. Trailing zeros are dropped, so 117.999995 prints as 118.
TEST(format_real, six_significant_digits_in_general_notation) {
  const struct {
    double value;
    const char* want;
  } cases[] = {
      {110.1, "110.1"},
      {108.0, "108"},
      {283.0, "283"},
      {-1.5, "-1.5"},
      {1e7, "1e+07"},
      {123456.0, "123456"},
      {1234567.0, "1.23457e+06"},
      {999999.5, "1e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000123456789, "0.000123457"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e100, "1e+100"},
      {1e-300, "1e-300"},
      {5e-324, "4.94066e-324"},
      {117.999995, "118"},
      {12345.65, "12345.6"},  // the binary value lies below the tie
      {1.0000005, "1"},
      {3.0, "3"},
      {114.85, "114.85"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, format_real(c.value)) << c.value;
}

}  // namespace
