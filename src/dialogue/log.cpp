/*
 * Builds the log as one string in memory and leaves the writing to the caller. The text about the
 * de-activation at the position comes first in both kinds of run, and a creation adds the new
 * NavAid's values after it. Since the lines already end in CR LF, the string has to be written in
 * binary mode, or Windows would add a second CR.
 */
#include <sstream>

#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "format.h"

namespace {

// Text files end every line in CR LF on every platform.
void put_line(std::ostream& out, const std::string& text) { out << text << "\r\n"; }

}  // namespace

std::string log_text(const navaid_entry& e) {
  std::ostringstream out05;

  const bool is_ndb = e.navtyp == ndb;
  put_line(out05, std::string("Use of the file ") + e.fname + " causes as modification ");
  put_line(out05, "to the original FS2000 scenery");
  put_line(out05, "");
  put_line(out05, std::string("-  the de-aktivation of any ") +
                      (is_ndb ? "NDB" : "VOR and/or ILS") + " at position " + latitude_text(e) +
                      " ,");
  put_line(out05, "   " + longitude_text(e) + " .");
  put_line(out05, "");
  // A de-activation ends here, so its log closes with the longitude line and an empty line.
  if (e.eliminate) return out05.str();

  put_line(out05, std::string("-  the creation of a ") + type_name(e) + " at this position");
  put_line(out05, "   with the characteristics");
  put_line(out05, "");
  put_line(out05, "   Frequency: " + format_real(e.freq) + (is_ndb ? " kHz ," : " MHz ,"));
  put_line(out05, "   Range: " + std::to_string(e.range) + " nm ,");
  if (!is_ndb) put_line(out05, "   MagVar: " + format_real(e.magvar) + "\xB0 ,");
  put_line(out05, "   Altitude: " + std::to_string(e.alt) + " m ,");
  if (e.navtyp == ils) {
    put_line(out05, "   Localizer Direction: " + std::to_string(e.locg) + "\xB0 ,");
    put_line(out05, "   Glideslope angle: " + format_real(e.glangle) + "\xB0 .");
  }
  if (!is_ndb) {
    put_line(out05, "   code: " + std::to_string(e.code));
    put_line(out05, "");
  }
  // Exactly 5 characters are taken, filling blanks included, whether or not a NUL comes earlier;
  // the name below does the same with 24.
  put_line(out05, "   ID: " + std::string(e.fsid, 5) + " ,");
  put_line(out05, "   Name: " + std::string(e.fsname, 24) + " .");
  return out05.str();
}
