/*
 * Shows the collected entries, asks whether they are correct and then asks for the scenery file's
 * base name until a usable one is typed. A refusal or the end of input ends the process here, so a
 * return to the caller means the entries were confirmed.
 */
#include <iostream>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"

namespace {

const char stars[] = "*********************************";

// The name lands in the scenery folder and must stay there, within the room
// of the file name, with its extension intact.
bool usable_base_name(const std::string& name) {
  // The count of 4 makes the NUL one of the refused characters; without it the set would end
  // before the NUL. 35 characters leave room for a four-character extension and the final NUL in
  // 40.
  return name.size() <= 35 && name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

}  // namespace

std::string confirm_entries(const navaid_entry& e, const char* nt, char (&el)[2]) {
  const bool ndb = e.navtyp == 3;
  std::cout << "\n\n" << stars << "\n\n";
  std::cout << "You have chosen the following options:\n\n";
  std::cout << (e.eliminate ? "De-activation of " : "Creation / Modification of ") << nt
            << " with frequency " << format_real(e.freq) << (ndb ? " kHZ" : " MHz")
            << " at position \n";
  std::cout << latitude_text(e) << " ,\n";
  std::cout << longitude_text(e) << " .\n\n";
  if (!e.eliminate) {
    std::cout << "Range: " << e.range << " nm ,\n";
    if (!ndb) std::cout << "MagVar: " << format_real(e.magvar) << "\xB0 ,\n";
    std::cout << "Altitude: " << e.alt << " m ,\n";
    if (e.navtyp == 2) {
      std::cout << "Localizer Direction: " << e.locg << "\xB0 ,\n";
      std::cout << "Glideslope angle: " << format_real(e.glangle) << "\xB0 .\n";
    }
    if (!ndb) std::cout << "Code: " << e.code << " .\n\n";
    std::cout << "ID: " << std::string(e.fsid, 5) << "\n";
    std::cout << "Name: " << std::string(e.fsname, 24) << "\n";
  }
  std::cout << "\n";

  std::cout << "Are the entries correct (Y/N) ? ";
  std::string answer;
  if (!next_word(console(), answer)) end_of_input();
  el[0] = answer[0];
  el[1] = '\0';
  std::cout << "\n" << stars << "\n\n";
  // Only N or n refuses; any other first character counts as agreement.
  if (el[0] == 'N' || el[0] == 'n') end_run("\nProgram terminated by user !");

  std::cout << "\n";
  std::string base;
  do {
    std::cout << "Name of Scenery file (without extension): ";
    // A line answer, so the name may contain blanks. After "Y test" at the question above, "test"
    // is not taken as the name; the next typed line is.
    if (!next_line(console(), base)) end_of_input();
  } while (!usable_base_name(base));
  std::cout << "\n";
  return base;
}
