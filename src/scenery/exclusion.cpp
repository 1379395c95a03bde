#include "scenery/bytes.h"
#include "scenery/scenery_path.h"
#include "scenery/writers.h"

void make_exclusion(const char fname[], const std::int16_t& navtyp, const std::int32_t& nexclfs32,
                    const std::int32_t& sexclfs32, const std::int32_t& eexclfs32,
                    const std::int32_t& wexclfs32) {
  char pfad[pfad_size];
  form_path(fname, pfad);
  std::ofstream out;
  open_scenery_file(out, pfad, std::ios::app);
  put_byte(out, 3);                    // 246 record kind: exclusion rectangle
  put_le16(out, navtyp == 3 ? 4 : 2);  // 247 NDBs, or VORs and ILSs
  put_le32(out, nexclfs32);            // 249 north
  put_le32(out, sexclfs32);            // 253 south
  put_le32(out, eexclfs32);            // 257 east
  put_le32(out, wexclfs32);            // 261 west
  put_byte(out, 0);                    // 265 end of section
  close_scenery_file(out, pfad);
}
