/*
 * Builds the whole log in memory as one string and leaves the writing to the caller. The position
 * lines stand in every log, while the lines on a new navaid follow only when the entry creates
 * one. Those differ by type: an NDB has no MagVar and no code, and an ILS adds localizer and
 * glideslope.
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
  std::ostringstream log;

  const bool is_ndb = e.navtyp == ndb;
  put_line(log, std::string("Use of the file ") + e.fname + " causes as modification ");
  put_line(log, "to the original FS2000 scenery");
  put_line(log, "");
  put_line(log, std::string("-  the de-aktivation of any ") + (is_ndb ? "NDB" : "VOR and/or ILS") +
                    " at position " + latitude_text(e) + " ,");
  put_line(log, "   " + longitude_text(e) + " .");
  put_line(log, "");
  // A mere de-activation ends here: range, altitude, ID and the rest are not asked for it, so
  // their fields hold no answers.
  if (e.eliminate) return log.str();

  put_line(log, std::string("-  the creation of a ") + type_text(e.navtyp) + " at this position");
  put_line(log, "   with the characteristics");
  put_line(log, "");
  put_line(log, "   Frequency: " + format_real(e.freq) + (is_ndb ? " kHz ," : " MHz ,"));
  put_line(log, "   Range: " + std::to_string(e.range) + " nm ,");
  if (!is_ndb) put_line(log, "   MagVar: " + format_real(e.magvar) + "\xB0 ,");
  put_line(log, "   Altitude: " + std::to_string(e.alt) + " m ,");
  if (e.navtyp == ils) {
    put_line(log, "   Localizer Direction: " + std::to_string(e.locg) + "\xB0 ,");
    put_line(log, "   Glideslope angle: " + format_real(e.glangle) + "\xB0 .");
  }
  if (!is_ndb) {
    put_line(log, "   code: " + std::to_string(e.code));
    put_line(log, "");
  }
  // The fixed count keeps the padding: an ID "AB" is logged with three blanks behind it.
  put_line(log, "   ID: " + std::string(e.fsid, 5) + " ,");
  put_line(log, "   Name: " + std::string(e.fsname, 24) + " .");
  return log.str();
}
