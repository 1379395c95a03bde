/*
 * Compares the fields of one decoded file with each other and appends what disagrees to
 * r.problems. Each check first asks for the optional values it needs and stays silent without
 * them, so a file cut short is not blamed a second time here. Positions are compared in the units
 * of the boxes: metres of latitude, and 32-bit longitudes that wrap round the full circle.
 * position_of gives degrees instead, from the NavAid or else from the exclusion box, and leaves
 * its results untouched when it returns false.
 */
#include "inspect/consistency.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "encodings/bits.h"
#include "format.h"
#include "inspect/units.h"

namespace {

// The writers truncate each bound on its own: a few metres, or a few units of
// the 24-bit longitude, are their rounding and nothing more.
constexpr std::int64_t centre_off_metres = 4;
// A 24-bit longitude becomes a 32-bit one by a shift of 8 bits, so one of its units is 256 here
// and the tolerance is 1024.
constexpr std::int64_t centre_off_lon32 = 4 * 256;

void add(file_report& r, long offset, const std::string& text) {
  r.problems.push_back({offset, text});
}

// Longitudes go round the circle: the eastward distance from west to east.
std::uint32_t eastward(std::int32_t west, std::int32_t east) {
  // Unsigned subtraction wraps, so a box across the 180th meridian works: from 0x7FFFFF00 to
  // 0x80000100 it gives 0x200, where a signed difference would overflow.
  return static_cast<std::uint32_t>(east) - static_cast<std::uint32_t>(west);
}

bool inside(const box32& b, std::int64_t lat_m, std::int32_t lon32) {
  // The bounds themselves count as inside. Longitudes are compared by their distance from the west
  // bound, because east can be the smaller number when the box crosses the 180th meridian.
  return lat_m <= b.north && lat_m >= b.south &&
         eastward(b.west, lon32) <= eastward(b.west, b.east);
}

void channels(file_report& r) {
  if (!r.channel_low || !r.channel_high) return;
  const long low = *r.channel_low, high = *r.channel_high;
  if (r.kind == section_kind::ndb) {
    if (low != -1 || high != -1)
      add(r, 22, format("an NDB file gives the channels %ld to %ld, not -1", low, high));
    return;
  }
  if (r.kind != section_kind::vor_ils) return;
  if (low != high)
    add(r, 22,
        format("the band of channels %ld to %ld is not the one channel of a file that "
               "holds one NavAid",
               low, high));
  else if (low < 0 || low >= static_cast<long>(channel_limit))
    add(r, 22,
        format("the channel %ld lies outside the VOR and ILS band 0 to %ld (108.00 to "
               "117.95 MHz)",
               low, static_cast<long>(channel_limit) - 1));
}

void ndb_frequency(file_report& r) {
  if (!r.navaid || r.navaid->type != ndb) return;
  const double f = r.navaid->frequency;
  if (!accepts_khz(f))
    add(r, 187,
        format("the frequency %ld kHz lies outside the NDB band %ld to %ld kHz",
               static_cast<long>(f), lowest_khz, highest_khz));
}

std::int32_t signed32(std::uint32_t u) { return static_cast<std::int32_t>(sign_extend<32>(u)); }

// The middle of the box, going eastward from its west bound.
std::int32_t centre_lon32(const box32& e) {
  // Half the width is added to the west bound; the plain mean of west and east would land on the
  // far side of the globe for a box across the 180th meridian.
  return signed32(static_cast<std::uint32_t>(e.west) + eastward(e.west, e.east) / 2);
}

void position(file_report& r) {
  std::int64_t lat_m = 0;
  std::int32_t lon32 = 0;
  long offset = 0;
  if (r.navaid) {
    lat_m = std::int64_t{r.navaid->lat24} * 2;
    lon32 = signed32(static_cast<std::uint32_t>(r.navaid->lon24) << 8);
    offset = r.navaid->position_offset;
  } else if (r.deactivation && r.exclusion) {
    // A de-activation stands at the centre of its exclusion box.
    const box32& e = *r.exclusion;
    lat_m = (std::int64_t{e.north} + e.south) / 2;
    lon32 = centre_lon32(e);
    offset = 249;
  } else {
    return;
  }
  if (r.header_box && !inside(*r.header_box, lat_m, lon32))
    add(r, offset,
        r.navaid ? "the NavAid lies outside the area of the header (offsets 2 to 17)"
                 : "the exclusion box lies outside the area of the header (offsets 2 to 17)");
  // The centre of a de-activation was taken from the box itself, so comparing the two would tell
  // nothing.
  if (!r.navaid) return;

  // The band bounds are the header's latitudes in 512 m steps.
  const long band = r.navaid->type == ndb ? 177 : 182;
  // One step of slack on either side: bounds of 10 and 12 accept 4608 m to 6656 m.
  if (r.band_south && r.band_north &&
      (lat_m < std::int64_t{*r.band_south} * 512 - 512 ||
       lat_m > std::int64_t{*r.band_north} * 512 + 512))
    add(r, band, "the NavAid's latitude lies outside its latitude band");

  if (!r.exclusion) return;
  const box32& e = *r.exclusion;
  if (e.north <= e.south) {
    add(r, 249, "the north bound of the exclusion box is not above its south bound");
    return;
  }
  const std::int64_t lat_off = (std::int64_t{e.north} + e.south) / 2 - lat_m;
  // The wrapped difference read as signed is the shorter way round: 0xFFFFFF00 becomes -256, one
  // 24-bit unit to the west.
  const auto d = static_cast<std::uint32_t>(centre_lon32(e)) - static_cast<std::uint32_t>(lon32);
  const std::int64_t lon_off = sign_extend<32>(d);
  if (std::llabs(lat_off) > centre_off_metres)
    add(r, 249,
        format("the exclusion box is not centred on the NavAid: its centre lies %ld m ",
               static_cast<long>(std::llabs(lat_off))) +
            (lat_off > 0 ? "north" : "south") + " of it");
  if (std::llabs(lon_off) > centre_off_lon32)
    add(r, 257, "the exclusion box is not centred on the NavAid's longitude");
}

}  // namespace

bool position_of(const file_report& r, double& latitude, double& longitude) {
  // A de-activation stands at the centre of its box, whatever else the
  // section holds.
  if (r.navaid) {
    latitude = r.navaid->latitude;
    longitude = r.navaid->longitude;
    return true;
  }
  if (!r.exclusion) return false;
  const box32& e = *r.exclusion;
  latitude = latitude_from_metres((static_cast<double>(e.north) + e.south) / 2.0);
  longitude = longitude_from_32(centre_lon32(e));
  return true;
}

void check_consistency(file_report& r) {
  channels(r);
  ndb_frequency(r);
  position(r);
}
