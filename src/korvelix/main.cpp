// KORVELIX: one radio navigation aid for the simulator, asked on the console
// and written as a scenery file that the simulator's scenery list loads.
#include "config/config.h"
#include "console.h"
#include "dialogue/dialogue.h"
#include "encodings/derive.h"
#include "navaid.h"
#include "scenery/writers.h"

int main() {
  navaid_entry e;
  fs_values f;

  const char stars[] = "******************************************************************";
  console_out() << stars << "\n"
                << "*  Program KORVELIX.EXE- Varnostel for FS2000    Vs. 1.0  *\n"
                << stars << "\n\n\n";

  get_data(e);
  check_files(e.fname);
  derive_fs_values(e, f);
  write_scenery_file(e, f);
  mod_scenery();

  console_out() << "File <" << e.fname << "> located in <.\\SCENEDB\\SCENERY>,\n"
                << (e.eliminate ? "NavAid de-activated in Area <Navigational Updates>,\n"
                                : "NavAid included in Area <Navigational Updates>,\n")
                << "Area <Navigational Updates> given first priority.\n"
                << "A LOG file was created.\n"
                << "\n\n"
                << "Program successfully terminated.\n";
  flush_console();
  return 0;
}
