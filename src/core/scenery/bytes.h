// Multi-byte fields go low byte first, as bit patterns, whatever the host.
#pragma once

#include <cstdint>
#include <ostream>

inline void put_byte(std::ostream& out, unsigned v) { out.put(static_cast<char>(v & 0xFFu)); }

inline void put_le16(std::ostream& out, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  put_byte(out, u);
  put_byte(out, u >> 8);
}

inline void put_le32(std::ostream& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) put_byte(out, u >> shift);
}

// Zero bytes one at a time, counted by the file offset they reach.
inline void put_zeros(std::ostream& out, long from, long to) {
  for (long offset = from; offset < to; ++offset) put_byte(out, 0);
}

// A 24-bit position: its low 16 bits, then the low byte of its high part.
inline void put_le24(std::ostream& out, std::int16_t low, std::int16_t high) {
  put_le16(out, low);
  put_byte(out, static_cast<std::uint16_t>(high));
}

// Fixed text fields carry exactly n characters and no terminator.
inline void put_text(std::ostream& out, const char* text, int n) {
  for (int i = 0; i < n; ++i) put_byte(out, static_cast<unsigned char>(text[i]));
}
