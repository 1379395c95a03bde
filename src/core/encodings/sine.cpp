#include "encodings/sine.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Method: x is reduced to r = x - k * pi/2 with |r| <= pi/4, held as a sum
// of two doubles; sin or cos of r by its Taylor series in that double-double
// arithmetic; the quadrant k mod 4 picks which and the sign. Every step is an
// IEEE double operation rounded to nearest (no fused multiply-add, no wider
// registers), so the result does not depend on the compiler or the C runtime.
// The double-double result is good to about 2^-100 relative, so rounding it
// to one double gives the correctly rounded sine but where the exact value
// lies within that distance of a midpoint between two doubles.

namespace {

// A value hi + lo with |lo| <= half an ulp of hi.
struct dd {
  double hi, lo;
};

dd two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Requires |a| >= |b| or a == 0.
dd fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// The exact product of two doubles as a sum of two (Dekker's splitting).
dd two_prod(double a, double b) {
  const double splitter = 134217729.0;  // 2^27 + 1
  const double ta = splitter * a, tb = splitter * b;
  const double ah = ta - (ta - a), al = a - ah;
  const double bh = tb - (tb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

dd add(dd a, dd b) {
  dd s = two_sum(a.hi, b.hi);
  const dd t = two_sum(a.lo, b.lo);
  s.lo += t.hi;
  s = fast_two_sum(s.hi, s.lo);
  s.lo += t.lo;
  return fast_two_sum(s.hi, s.lo);
}

dd add(dd a, double b) {
  dd s = two_sum(a.hi, b);
  s.lo += a.lo;
  return fast_two_sum(s.hi, s.lo);
}

dd mul(dd a, dd b) {
  dd p = two_prod(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return fast_two_sum(p.hi, p.lo);
}

dd neg(dd a) { return {-a.hi, -a.lo}; }

const dd pio2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// Taylor coefficients (-1)^n / (2n+1)! and (-1)^n / (2n)!, n = 1, 2, ...,
// each rounded to a double-double. On |r| <= pi/4 the first term left out
// is below 2^-110 of the sum.
const dd sin_coefficients[] = {
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {-0x1.2f49b46814157p-57, -0x1.2650f61dbdcb4p-112},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {-0x1.761b41316381ap-75, 0x1.3423c7d91404fp-130},
    {0x1.3f3ccdd165fa9p-84, -0x1.58ddadf344487p-139},
    {-0x1.d1ab1c2dccea3p-94, -0x1.054d0c78aea14p-149},
};
const dd cos_coefficients[] = {
    {-0x1.0000000000000p-1, 0.0},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {-0x1.6827863b97d97p-53, -0x1.eec01221a8b0bp-107},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {-0x1.0ce396db7f853p-70, 0x1.aebcdbd20331cp-124},
    {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
    {-0x1.88e85fc6a4e5ap-89, 0x1.71c37ebd16540p-143},
    {0x1.0a18a2635085dp-98, 0x1.b9e2e28e1aa54p-153},
};

// c[0] + z * (c[1] + z * (...)), in double-double.
template <std::size_t n>
dd polynomial(const dd (&c)[n], dd z) {
  dd acc = c[n - 1];
  for (std::size_t i = n - 1; i-- > 0;) acc = add(mul(acc, z), c[i]);
  return acc;
}

dd sin_kernel(dd r) {
  const dd z = mul(r, r);
  return add(r, mul(mul(r, z), polynomial(sin_coefficients, z)));
}

dd cos_kernel(dd r) {
  const dd z = mul(r, r);
  return add(mul(z, polynomial(cos_coefficients, z)), 1.0);
}

// The first 1344 bits of the fraction of 2/pi, 32 to a word, the most
// significant first.
const std::uint32_t two_over_pi_bits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D, 0xA9E39161, 0x5EE61B08,
};
constexpr int table_words = sizeof two_over_pi_bits / sizeof two_over_pi_bits[0];

// Word u of the table; the (zero) bits before the binary point for u < 0.
std::uint32_t table_word(int u) { return u >= 0 && u < table_words ? two_over_pi_bits[u] : 0; }

// The 32 bits of 2/pi starting p bits after the binary point (p may be negative).
std::uint32_t bits_from(int p) {
  const int u = (p + 128) / 32 - 4;  // floor(p / 32) for p >= -128
  const int o = p - 32 * u;
  if (o == 0) return table_word(u);
  return static_cast<std::uint32_t>(table_word(u) << o) | (table_word(u + 1) >> (32 - o));
}

// The reduced argument: x = k * pi/2 + r.
struct reduced {
  unsigned k;  // only k mod 4 matters
  dd r;
};

// Payne and Hanek's reduction for any finite x >= pi/4: with x = m * 2^e
// (m a 53-bit integer), the product of m and a window of 320 bits of 2/pi
// gives x * 2/pi mod 4 to better than 2^-230. The window starts 31 bits
// before bit e of 2/pi: the bits before it add multiples of 2^32 * m, which
// are multiples of 4, and the product's binary point then falls on a word
// boundary.
reduced reduce_exactly(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
  const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFull) | 0x10000000000000ull;
  const std::uint32_t m0 = static_cast<std::uint32_t>(m & 0xFFFFFFFFu);
  const std::uint32_t m1 = static_cast<std::uint32_t>(m >> 32);

  constexpr int n = 10;  // window words; w[n - 1] the most significant
  std::uint32_t w[n];
  for (int t = 0; t < n; ++t) w[n - 1 - t] = bits_from(e - 32 + 32 * t);

  // q = m * w; q[n - 1] and above the whole part, below it the fraction.
  std::uint32_t q[n + 2];
  std::uint64_t carry = 0;
  for (int j = 0; j < n; ++j) {
    const std::uint64_t t = std::uint64_t{m0} * w[j] + carry;
    q[j] = static_cast<std::uint32_t>(t & 0xFFFFFFFFu);
    carry = t >> 32;
  }
  q[n] = static_cast<std::uint32_t>(carry);
  carry = 0;
  for (int j = 0; j < n; ++j) {
    const std::uint64_t t = std::uint64_t{m1} * w[j] + q[j + 1] + carry;
    q[j + 1] = static_cast<std::uint32_t>(t & 0xFFFFFFFFu);
    carry = t >> 32;
  }
  q[n + 1] = static_cast<std::uint32_t>(carry);

  unsigned k = q[n - 1] & 3u;
  // A fraction of one half or more rounds k up and leaves fraction - 1:
  // negate the fraction in two's complement, exactly.
  const bool upper_half = (q[n - 2] & 0x80000000u) != 0;
  if (upper_half) {
    k = (k + 1) & 3u;
    std::uint64_t borrow = 1;
    for (int j = 0; j < n - 1; ++j) {
      const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~q[j])} + borrow;
      q[j] = static_cast<std::uint32_t>(t & 0xFFFFFFFFu);
      borrow = t >> 32;
    }
  }
  // The fraction's words are exact doubles; summing them from the least
  // significant up keeps its leading 106 bits however many lead with zeros.
  double scale = 1.0;
  for (int j = 0; j < n - 1; ++j) scale *= 0x1p-32;
  dd f = {0.0, 0.0};
  for (int j = 0; j < n - 1; ++j) {
    f = add(f, static_cast<double>(q[j]) * scale);
    scale *= 0x1p32;
  }
  dd r = mul(f, pio2);
  return {k, upper_half ? neg(r) : r};
}

// Cody and Waite's reduction for pi/4 <= x < 2^20: pi/2 in four parts, the
// first three short enough that k times them is exact, leave r with an error
// below 2^-130. Where r comes out so small that this error would matter,
// the exact reduction takes over.
reduced reduce(double x) {
  if (x >= 0x1p20) return reduce_exactly(x);
  const double p1 = 0x1.921fb544p+0, p2 = 0x1.0b4611a6p-34, p3 = 0x1.3198a2ep-69;
  const double p4 = 0x1.b839a252049c1p-104;
  const double two_over_pi = 0x1.45f306dc9c883p-1;
  const auto k = static_cast<std::uint32_t>(x * two_over_pi + 0.5);
  const double kd = k;
  dd r = {x - kd * p1, 0.0};  // exact: the two are within a factor of 2
  r = add(r, -(kd * p2));
  r = add(r, -(kd * p3));
  r = add(r, neg(two_prod(kd, p4)));
  if (r.hi > -0x1p-30 && r.hi < 0x1p-30) return reduce_exactly(x);
  return {k & 3u, r};
}

}  // namespace

double sine(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  const bool negative = x < 0;
  const double a = negative ? -x : x;
  // Below 2^-26, x^3 / 6 is under a quarter of an ulp of x: sin(x) rounds to x.
  if (a < 0x1p-26) return x;
  const reduced red = a <= 0x1.921fb54442d18p-1 ? reduced{0, {a, 0.0}} : reduce(a);
  dd s = (red.k & 1u) ? cos_kernel(red.r) : sin_kernel(red.r);
  if (red.k & 2u) s = neg(s);
  return negative ? -s.hi : s.hi;
}
