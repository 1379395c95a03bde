/*
 * Turns a table row into the entry the program works on, has the real writers store it, and
 * compares a decoded report with an entry. The usual path is entry_of, written_file,
 * decode_scenery in the caller, then expect_entered. The first two share the file name "t.bgl":
 * one puts it into the entry and the other reads that fixed path, so they must change together.
 * expect_entered also takes entries pieced together from logs.
 */
#include "written.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "dialogue/dialogue.h"
#include "encodings/angles.h"
#include "encodings/derive.h"
#include "scenery/writers.h"
#include "support/support.h"

namespace {

// The field needs n + 1 bytes, as the terminator goes to field[n]. With n = 5, "EXA" becomes "EXA"
// and two blanks; a longer text is cut at n.
void fixed_text(char* field, const char* text, std::size_t n) {
  std::memset(field, ' ', n);
  const std::size_t len = std::min(n, std::strlen(text));
  std::memcpy(field, text, len);
  field[n] = '\0';
}

// Rounding to whole seconds removes floating-point noise: 47.21 degrees becomes 169956.
long seconds_of(double degrees) { return std::lround(degrees * 3600.0); }

}  // namespace

navaid_entry entry_of(const entry_row& row) {
  navaid_entry e;
  e.navtyp = static_cast<std::int16_t>(row.navtyp);
  e.eliminate = row.eliminate;
  e.freq = row.freq;
  // Each part carries the sign, so 0 degrees, 2 minutes, 19 seconds south becomes 0, -2, -19 and
  // stays south.
  e.g0glat = static_cast<std::int16_t>(row.lat_sign * row.glat);
  e.g0mlat = static_cast<std::int16_t>(row.lat_sign * row.mlat);
  e.g0slat = static_cast<std::int16_t>(row.lat_sign * row.slat);
  e.g0glon = static_cast<std::int16_t>(row.lon_sign * row.glon);
  e.g0mlon = static_cast<std::int16_t>(row.lon_sign * row.mlon);
  e.g0slon = static_cast<std::int16_t>(row.lon_sign * row.slon);
  e.range = static_cast<std::int16_t>(row.range);
  e.magvar = row.magvar;
  e.alt = static_cast<std::int16_t>(row.alt);
  fixed_text(e.fsid, row.id, 5);
  fixed_text(e.fsname, row.name, 24);
  e.code = static_cast<std::int16_t>(row.code);
  e.locg = static_cast<std::int16_t>(row.loc);
  e.glangle = row.glangle;
  std::strcpy(e.fname, "t.bgl");
  return e;
}

std::string written_file(const navaid_entry& e) {
  // Must outlive the read at the end, since the paths used here are relative to the scratch
  // folder.
  scratch_dir dir;
  fs_values f;
  derive_fs_values(e, f);
  EXPECT_EQ(nullptr, write_scenery_file(e, f, log_text(e)));
  return read_file("scenedb/scenery/t.bgl");
}

void expect_entered(const navaid_entry& e, const file_report& r) {
  EXPECT_TRUE(r.valid());
  // Lists each problem with its offset, so that a failure shows more than an invalid report.
  for (const problem& p : r.problems) ADD_FAILURE() << "at " << p.offset << ": " << p.text;
  ASSERT_TRUE(r.switches_off.has_value());
  EXPECT_EQ(e.navtyp == 3 ? 4 : 2, *r.switches_off);
  EXPECT_EQ(e.eliminate, r.deactivation);

  double lat = 0, lon = 0;
  ASSERT_TRUE(position_of(r, lat, lon));
  EXPECT_EQ(seconds_of(grad(e.g0glat, e.g0mlat, e.g0slat)), seconds_of(lat)) << "latitude " << lat;
  // West of -180 degrees the writer wraps to the east.
  const long circle = 360 * 3600;
  // The remainder of a negative number is negative in C++, so a full circle is added before the
  // second one: -3600 becomes 1292400. Both sides get this, which makes -180 and 180 degrees
  // equal.
  const long lon_want = (seconds_of(grad(e.g0glon, e.g0mlon, e.g0slon)) % circle + circle) % circle;
  EXPECT_EQ(lon_want, (seconds_of(lon) % circle + circle) % circle) << "longitude " << lon;

  if (e.navtyp != 3) {
    ASSERT_TRUE(r.channel_low.has_value());
    // For 110.30 this is 2.3 * 20 + 0.5 = 46.5, cut to channel 46.
    EXPECT_EQ(truncate16((e.freq - 108.0) * 20.0 + 0.5), *r.channel_low);
  }
  // A de-activation must decode without a navaid, so there are no further values to compare.
  if (e.eliminate) {
    EXPECT_FALSE(r.navaid.has_value());
    return;
  }
  ASSERT_TRUE(r.navaid.has_value());
  const navaid_values& n = *r.navaid;
  EXPECT_EQ(e.navtyp, n.type);
  // The length is given because an entry read from a log has no terminator here.
  EXPECT_EQ(without_trailing_blanks(std::string_view(e.fsid, 5)), n.ident);
  EXPECT_EQ(without_trailing_blanks(std::string_view(e.fsname, 24)), n.name);
  EXPECT_EQ(e.alt, n.altitude);
  if (e.navtyp == 3) {
    EXPECT_EQ(std::trunc(e.freq), n.frequency);
  } else {
    EXPECT_NEAR(e.freq, n.frequency, 0.025 + 1e-9);
    // Only the low byte is compared: an entered -1 reads back as 255.
    EXPECT_EQ(e.code & 0xFF, n.code);
    // Truncated toward zero: the stored value lies within one step below.
    const double step = 360.0 / 65536.0;
    EXPECT_LE(std::fabs(n.magvar), std::fabs(e.magvar) + 1e-9) << n.magvar;
    EXPECT_GT(std::fabs(n.magvar) + step, std::fabs(e.magvar)) << n.magvar;
  }
  // About 1.106 nautical miles. An entered 50 may read back as 50 or less, but must stay above
  // 48.89.
  const double range_step = 2048.0 / 1852.0;
  EXPECT_LE(n.range_nm, e.range + 1e-9);
  EXPECT_GT(n.range_nm + range_step, e.range);
  if (e.navtyp == 2) {
    EXPECT_NEAR(std::fmod(e.locg + 360.0, 360.0), n.localizer, 360.0 / 65536.0);
    EXPECT_NEAR(e.glangle, n.glideslope, 0.001);
  }
}
