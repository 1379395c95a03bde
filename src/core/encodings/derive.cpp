/*
 * Turns the entry's degrees, frequency and range into the integers of fs_values. The order in
 * derive_fs_values matters: the decimal position comes first, the edges around it are offsets from
 * that, and the fixed-point fields are converted from both.
 */
#include "encodings/derive.h"

#include "encodings/angles.h"
#include "format.h"
#include "navaid.h"

namespace {

// Splits a 24-bit value into its high 8 and low 16 bits. A negative source is
// masked to 24 bits first, giving its 24-bit two's complement.
void split24(std::int32_t value, bool negative, std::int16_t& high, std::int16_t& low) {
  std::uint32_t ggg = static_cast<std::uint32_t>(value);
  if (negative) ggg &= 0xFFFFFFu;
  // For -1 the masked value is 0xFFFFFF, so high is 255 and low, 65535 cut to 16 bits, is stored
  // as -1.
  high = truncate16(ggg / static_cast<double>(dw));
  low = truncate16(ggg - high * static_cast<double>(dw));
}

}  // namespace

std::int16_t channel_of(double mhz) {
  // Adding a half before truncation picks the nearest channel, so a product just under a whole
  // number does not fall to the one below.
  return truncate16((mhz - lowest_mhz) * channels_per_mhz + 0.5);
}

void derive_fs_values(const navaid_entry& e, fs_values& f) {
  f.channel = e.navtyp != ndb ? channel_of(e.freq) : std::int16_t{-1};

  if (!e.eliminate && e.navtyp != ndb) f.fsmagvar = truncate16(e.magvar / vk * dw);
  if (!e.eliminate && e.navtyp == ils) {
    f.locn = grad(e.locg, 0, 0);
    f.locnfs16 = glon16(f.locn);
  }
  // Nautical miles become metres, then whole units of 2048 m, rounded down: 27 nm is 50004 m and
  // gives 24.
  if (!e.eliminate) f.fsrange = truncate16(e.range * 1852.0 / 2048.0);

  f.glat = grad(e.g0glat, e.g0mlat, e.g0slat);
  f.glon = grad(e.g0glon, e.g0mlon, e.g0slon);

  f.glatplus = f.glat + 2.0;
  f.glatminus = f.glat - 2.0;
  f.glonplus = f.glon + 2.0;
  f.glonminus = f.glon - 2.0;

  f.nexcl = f.glat + 0.002;
  f.wexcl = f.glon - 0.003;
  f.sexcl = f.glat - 0.002;
  f.eexcl = f.glon + 0.003;

  f.nexclfs32 = glat1m(f.nexcl);
  f.sexclfs32 = glat1m(f.sexcl);
  f.wexclfs32 = glon32(f.wexcl);
  f.eexclfs32 = glon32(f.eexcl);

  split24(glat2m(f.glat), f.glat < 0, f.glatfs24h, f.glatfs24l);
  split24(glon24(f.glon), f.glon < 0, f.glonfs24h, f.glonfs24l);

  f.glatplusfs32 = glat1m(f.glatplus);
  f.glatminusfs32 = glat1m(f.glatminus);
  f.glonplusfs32 = glon32(f.glonplus);
  f.glonminusfs32 = glon32(f.glonminus);

  // Integer division truncates toward zero; a shift would floor negatives.
  f.glatplusfs16 = low16(f.glatplusfs32 / 512);
  f.glatminusfs16 = low16(f.glatminusfs32 / 512);

  const int m = truncate16(e.freq);
  // One decimal digit to each four bits, with the fraction of the frequency dropped: 113.9 gives
  // 256 + 16 + 3, which is 0x113.
  f.bcdfreq = low16((m / 100) * 256 + ((m % 100) / 10) * 16 +
                    (m - (m / 100) * 100 - ((m % 100) / 10) * 10));
}
