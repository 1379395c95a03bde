// Little-endian fields of a NavAid file, which may end before its 266 bytes.
#pragma once

#include <cstdint>
#include <string>

#include "encodings/bits.h"

struct bytes_view {
  const std::string& bytes;

  long size() const { return static_cast<long>(bytes.size()); }
  // Whether the width bytes from offset are all in the file.
  bool has(long offset, long width) const { return offset + width <= size(); }
  unsigned u8(long offset) const {
    return static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]);
  }
  std::uint16_t u16(long offset) const {
    return static_cast<std::uint16_t>(u8(offset) | u8(offset + 1) << 8);
  }
  std::int16_t s16(long offset) const {
    return static_cast<std::int16_t>(sign_extend<16>(u16(offset)));
  }
  std::int32_t s32(long offset) const {
    return static_cast<std::int32_t>(
        sign_extend<32>(u16(offset) | static_cast<std::uint32_t>(u16(offset + 2)) << 16));
  }
  // A 24-bit position field, read in two's complement.
  std::int32_t s24(long offset) const {
    return static_cast<std::int32_t>(
        sign_extend<24>(u16(offset) | static_cast<std::uint32_t>(u8(offset + 2)) << 16));
  }
  std::string text(long offset, long width) const {
    return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
  }
};
