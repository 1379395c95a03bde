#include "format.h"
#include "scenery/bytes.h"
#include "scenery/writers.h"

void make_exclusion(std::ostream& out, const navaid_entry& e, const fs_values& f) {
  put_byte(out, 3);                        // 246 record kind: exclusion rectangle
  put_le16(out, e.navtyp == ndb ? 4 : 2);  // 247 NDBs, or VORs and ILSs
  put_le32(out, f.nexclfs32);              // 249 north
  put_le32(out, f.sexclfs32);              // 253 south
  put_le32(out, f.eexclfs32);              // 257 east
  put_le32(out, f.wexclfs32);              // 261 west
  put_byte(out, 0);                        // 265 end of section
}
