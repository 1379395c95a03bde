#include <filesystem>
#include <fstream>

#include "config/config.h"
#include "dialogue/console.h"
#include "scenery/scenery_path.h"

void check_files(const char fname[]) {
  char pfad[pfad_size];
  form_path(fname, pfad);
  // The same open as the header writer's: if this works, so will that.
  std::ofstream out01(pfad, std::ios::binary | std::ios::trunc);
  if (out01.fail()) end_run("Cannot open output file - Program terminated ! \n");
  out01.close();

  // A folder of that name opens on some systems but holds no text.
  std::error_code ec;
  std::ifstream in01("scenery.cfg", std::ios::binary);
  if (in01.fail() || std::filesystem::is_directory("scenery.cfg", ec))
    end_run("File SCENERY.CFG not found - Program terminated ! \n");
}
