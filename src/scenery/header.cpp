#include "scenery/bytes.h"
#include "scenery/scenery_path.h"
#include "scenery/writers.h"

// The header does not depend on eliminate: a de-activation declares the same
// section as the NavAid it switches off.
void make_header(const char fname[], const std::int32_t& glatplusfs32,
                 const std::int32_t& glatminusfs32, const std::int32_t& glonplusfs32,
                 const std::int32_t& glonminusfs32, const std::int16_t& navtyp,
                 const std::int16_t& channel, const bool& /*eliminate*/) {
  char pfad[pfad_size];
  form_path(fname, pfad);
  std::ofstream out;
  open_scenery_file(out, pfad, std::ios::out | std::ios::trunc);
  const bool vor_ils = navtyp == 1 || navtyp == 2;
  put_le16(out, 1);                  // 0   leading word
  put_le32(out, glatplusfs32);       // 2   area: north
  put_le32(out, glatminusfs32);      // 6   south
  put_le32(out, glonplusfs32);       // 10  east
  put_le32(out, glonminusfs32);      // 14  west
  put_le32(out, vor_ils ? 176 : 0);  // 18  VOR/ILS section
  put_le16(out, channel);            // 22  lowest channel
  put_le16(out, channel);            // 24  highest channel
  put_zeros(out, 26, 78);
  put_le32(out, vor_ils ? 0 : 176);  // 78  NDB section
  put_zeros(out, 82, 114);
  put_le32(out, 246);  // 114 exclusion section
  put_zeros(out, 118, 176);
  close_scenery_file(out, pfad);
}
