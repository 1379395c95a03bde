#include "encodings/angles.h"
#include "encodings/sine.h"
#include "format.h"
#include "navaid.h"
#include "scenery/bytes.h"
#include "scenery/writers.h"

namespace {

// Sine of the angle times 2^17; 30 degrees still fits because Pi is short.
std::int16_t glideslope_value(double glangle) {
  return low16(truncate32(sine(Pi / 180.0 * glangle) * 131072.0));
}

void put_band_record(std::ostream& out, std::int16_t glatminusfs16, std::int16_t glatplusfs16,
                     std::int16_t entry_offset) {
  put_byte(out, 0x15);           // record kind: latitude band
  put_le16(out, glatminusfs16);  // south bound
  put_le16(out, glatplusfs16);   // north bound
  put_le16(out, entry_offset);   // entry, from the start of the section
  put_zeros(out, 0, 3);
}

}  // namespace

void make_body(std::ostream& out, const navaid_entry& e, const fs_values& f) {
  if (e.eliminate) {
    // The shape of a VOR/ILS lead-in that points at nothing.
    put_byte(out, 1);  // 176
    put_zeros(out, navaid_section_offset + 1, exclusion_section_offset);
    return;
  }

  if (e.navtyp == ndb) {
    put_band_record(out, f.glatminusfs16, f.glatplusfs16, 10);  // 176
    put_byte(out, 4);                                           // 186 entry: NDB
    put_le16(out, f.bcdfreq);                                   // 187 whole kHz, BCD
    put_byte(out, 0);                                           // 189
    put_le24(out, f.glatfs24l, f.glatfs24h);                    // 190 latitude
    put_le24(out, f.glonfs24l, f.glonfs24h);                    // 193 longitude
    put_le16(out, e.alt);                                       // 196 metres
    put_byte(out, static_cast<std::uint16_t>(f.fsrange));       // 198
    put_text(out, e.fsid, 5);                                   // 199
    put_text(out, e.fsname, 24);                                // 204
  } else {
    const bool is_ils = e.navtyp == ils;
    put_byte(out, 1);                                           // 176 lead-in
    put_le32(out, 5);                                           // 177 band record offset
    put_band_record(out, f.glatminusfs16, f.glatplusfs16, 15);  // 181
    put_byte(out, is_ils ? 5 : 4);                              // 191 entry: ILS or VOR
    put_byte(out, static_cast<std::uint16_t>(f.fsrange));       // 192
    put_le16(out, f.fsmagvar);                                  // 193
    put_byte(out, static_cast<std::uint16_t>(e.code));          // 195
    put_le24(out, f.glatfs24l, f.glatfs24h);                    // 196 latitude
    put_le24(out, f.glonfs24l, f.glonfs24h);                    // 199 longitude
    put_le16(out, e.alt);                                       // 202 metres
    put_le16(out, is_ils ? f.locnfs16 : std::int16_t{0});       // 204 localizer
    put_text(out, e.fsid, 5);                                   // 206
    put_text(out, e.fsname, 24);                                // 211
    if (is_ils) {
      // The glideslope stands at the localizer's own position.
      put_le24(out, f.glatfs24l, f.glatfs24h);     // 235
      put_le24(out, f.glonfs24l, f.glonfs24h);     // 238
      put_le16(out, e.alt);                        // 241
      put_le16(out, glideslope_value(e.glangle));  // 243
    } else {
      put_zeros(out, 235, 245);
    }
    put_byte(out, 0);  // 245 end of section
  }

  // The exclusion section must start at 246 whatever came before; a failed
  // stream reports no position, so it ends the fill too.
  while (out && out.tellp() < exclusion_section_offset) put_byte(out, 0);
}
