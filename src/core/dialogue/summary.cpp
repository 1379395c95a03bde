#include <cstring>
#include <sstream>

#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "format.h"
#include "text.h"

namespace {

// A name Windows can hold as a file in the scenery folder: printable ASCII
// (so the same name on every build) without the characters Windows keeps
// for paths and wildcards.
bool holdable_characters(const std::string& name) {
  for (const char c : name)
    if (c < 0x20 || c > 0x7E || std::strchr("<>:\"/\\|?*", c) != nullptr) return false;
  return true;
}

// Windows opens its devices under these names whatever the extension: a
// scenery file called NUL would vanish, one called AUX or COM1 would hang,
// and CONOUT$, the console's own output, would pour it onto the screen.
bool device_name(const std::string& name) {
  std::string stem(without_trailing_blanks(std::string_view(name).substr(0, name.find('.'))));
  for (char& c : stem)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  if (stem == "CONIN$" || stem == "CONOUT$") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         is_digit(stem[3]);
}

// An empty or all-blank name gives files called just ".bgl" and ".log":
// hidden on Linux, and no name a user can find again on Windows.
bool blank_name(const std::string& name) {
  return name.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// The name lands in the scenery folder and must stay there, within the room
// of the file name, with its extension intact.
bool usable_base_name(const std::string& name) {
  return name.size() <= base_name_length && !blank_name(name) && holdable_characters(name) &&
         !device_name(name);
}

std::string summary_text(const navaid_entry& e) {
  const bool is_ndb = e.navtyp == ndb;
  std::ostringstream out;
  out << "\n\n" << summary_stars << "\n\n";
  out << "You have chosen the following options:\n\n";
  out << (e.eliminate ? "De-activation of " : "Creation / Modification of ") << type_text(e.navtyp)
      << " with frequency " << format_real(e.freq) << (is_ndb ? " kHZ" : " MHz")
      << " at position \n";
  out << latitude_text(e) << " ,\n";
  out << longitude_text(e) << " .\n\n";
  if (!e.eliminate) {
    out << "Range: " << e.range << " nm ,\n";
    if (!is_ndb) out << "MagVar: " << format_real(e.magvar) << "\xB0 ,\n";
    out << "Altitude: " << e.alt << " m ,\n";
    if (e.navtyp == ils) {
      out << "Localizer Direction: " << e.locg << "\xB0 ,\n";
      out << "Glideslope angle: " << format_real(e.glangle) << "\xB0 .\n";
    }
    if (!is_ndb) out << "Code: " << e.code << " .\n\n";
    out << "ID: " << std::string(e.fsid, 5) << "\n";
    out << "Name: " << std::string(e.fsname, 24) << "\n";
  }
  out << "\n";
  return out.str();
}
