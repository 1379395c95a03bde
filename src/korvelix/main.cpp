// KORVELIX: one radio navigation aid for the simulator, asked on the console
// and written as a scenery file that the simulator's scenery list loads.
#include <cstdlib>
#include <string>

#include "config/config.h"
#include "config/folder_lock.h"
#include "console.h"
#include "dialogue/dialogue.h"
#include "encodings/derive.h"
#include "file_io.h"
#include "interactive.h"
#include "navaid.h"
#include "scenery/writers.h"

namespace {

// The one early end of a run: text and all text still held go to the
// console, and the process ends with exit status 1.
[[noreturn]] void end_run(const std::string& text) {
  console_out() << text;
  flush_console();
  std::exit(1);
}

// A step that failed ends the run with its reason.
void end_run_if(const char* failed) {
  if (failed != nullptr) end_run(std::string(failed) + " - Program terminated ! \n");
}

}  // namespace

int main() {
  file_size_limit_fails_writes();
  navaid_entry e;
  fs_values f;

  const char stars[] = "******************************************************************";
  console_out() << stars << "\n"
                << "*  Program KORVELIX.EXE- Varnostel for FS2000    Vs. 1.0  *\n"
                << stars << "\n\n\n";

  if (const char* end = get_data(e)) end_run(end);
  // From here on the run writes to the folder: one run at a time. What was
  // shown is on the screen while another run keeps this one waiting.
  flush_console();
  if (lock_folder()) clear_stale_temporaries();
  end_run_if(check_files(e.fname));
  derive_fs_values(e, f);
  end_run_if(write_scenery_file(e, f, log_text(e)));
  bool added = false;
  end_run_if(mod_scenery(added));
  if (added) console_out() << "File <Scenery.cfg> updated -\n";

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
