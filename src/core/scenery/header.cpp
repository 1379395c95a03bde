#include "format.h"
#include "scenery/bytes.h"
#include "scenery/writers.h"

// The header does not depend on eliminate: a de-activation declares the same
// section as the NavAid it switches off.
void make_header(std::ostream& out, const navaid_entry& e, const fs_values& f) {
  const bool vor_ils = e.navtyp == vor || e.navtyp == ils;
  put_le16(out, 1);                                    // 0   leading word
  put_le32(out, f.glatplusfs32);                       // 2   area: north
  put_le32(out, f.glatminusfs32);                      // 6   south
  put_le32(out, f.glonplusfs32);                       // 10  east
  put_le32(out, f.glonminusfs32);                      // 14  west
  put_le32(out, vor_ils ? navaid_section_offset : 0);  // 18  VOR/ILS section
  put_le16(out, f.channel);                            // 22  lowest channel
  put_le16(out, f.channel);                            // 24  highest channel
  put_zeros(out, 26, 78);
  put_le32(out, vor_ils ? 0 : navaid_section_offset);  // 78  NDB section
  put_zeros(out, 82, 114);
  put_le32(out, exclusion_section_offset);  // 114 exclusion section
  put_zeros(out, 118, navaid_section_offset);
}
