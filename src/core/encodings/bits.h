// Fixed-width patterns read as numbers.
#pragma once

#include <cstdint>

// The low `bits` bits of u read in two's complement, as the simulator's files
// hold their signed fields: defined for every u.
template <unsigned bits>
constexpr std::int64_t sign_extend(std::uint64_t u) {
  static_assert(bits > 0 && bits < 64, "a field of 1 to 63 bits");
  const std::uint64_t field = u & ((std::uint64_t{1} << bits) - 1);
  const std::uint64_t top = std::uint64_t{1} << (bits - 1);
  return field < top ? static_cast<std::int64_t>(field)
                     : static_cast<std::int64_t>(field) - static_cast<std::int64_t>(top << 1);
}
