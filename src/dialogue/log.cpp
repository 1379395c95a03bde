#include <filesystem>
#include <fstream>

#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "scenery/scenery_path.h"

namespace {

// Text files end every line in CR LF on every platform.
void put_line(std::ofstream& out, const std::string& text) { out << text << "\r\n"; }

}  // namespace

void write_log(const navaid_entry& e, const char* flogname) {
  char pfad[pfad_size];
  form_path(flogname, pfad);
  // Opening a pipe of that name would wait for a reader forever.
  std::error_code ec;
  if (std::filesystem::is_fifo(pfad, ec)) return;
  std::ofstream out05(pfad, std::ios::binary | std::ios::trunc);
  if (out05.fail()) return;  // the folder check that follows reports it

  const bool ndb = e.navtyp == 3;
  put_line(out05, std::string("Use of the file ") + e.fname + " causes as modification ");
  put_line(out05, "to the original FS2000 scenery");
  put_line(out05, "");
  put_line(out05, std::string("-  the de-aktivation of any ") + (ndb ? "NDB" : "VOR and/or ILS") +
                      " at position " + latitude_text(e) + " ,");
  put_line(out05, "   " + longitude_text(e) + " .");
  put_line(out05, "");
  if (e.eliminate) return;

  put_line(out05, std::string("-  the creation of a ") + type_name(e) + " at this position");
  put_line(out05, "   with the characteristics");
  put_line(out05, "");
  put_line(out05, "   Frequency: " + format_real(e.freq) + (ndb ? " kHz ," : " MHz ,"));
  put_line(out05, "   Range: " + std::to_string(e.range) + " nm ,");
  if (!ndb) put_line(out05, "   MagVar: " + format_real(e.magvar) + "\xB0 ,");
  put_line(out05, "   Altitude: " + std::to_string(e.alt) + " m ,");
  if (e.navtyp == 2) {
    put_line(out05, "   Localizer Direction: " + std::to_string(e.locg) + "\xB0 ,");
    put_line(out05, "   Glideslope angle: " + format_real(e.glangle) + "\xB0 .");
  }
  if (!ndb) {
    put_line(out05, "   code: " + std::to_string(e.code));
    put_line(out05, "");
  }
  put_line(out05, "   ID: " + std::string(e.fsid, 5) + " ,");
  put_line(out05, "   Name: " + std::string(e.fsname, 24) + " .");
}
