// Little-endian fields of a NavAid file, which may end before its 266 bytes.
#pragma once

#include <cstdint>
#include <string>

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
    const std::uint16_t u = u16(offset);
    return static_cast<std::int16_t>(u < 0x8000u ? static_cast<int>(u)
                                                 : static_cast<int>(u) - 0x10000);
  }
  std::int32_t s32(long offset) const {
    const std::uint32_t u = u16(offset) | static_cast<std::uint32_t>(u16(offset + 2)) << 16;
    return u < 0x80000000u
               ? static_cast<std::int32_t>(u)
               : static_cast<std::int32_t>(static_cast<std::int64_t>(u) - 0x100000000LL);
  }
  // A 24-bit position field, read in two's complement.
  std::int32_t s24(long offset) const {
    const std::int32_t u = u16(offset) | static_cast<std::int32_t>(u8(offset + 2)) << 16;
    return u < 0x800000 ? u : u - 0x1000000;
  }
  std::string text(long offset, long width) const {
    return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
  }
};
