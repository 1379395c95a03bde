#include <filesystem>
#include <fstream>
#include <string>

#include "case_path.h"
#include "config/config.h"
#include "console.h"
#include "scenery/scenery_path.h"

void check_files(const char fname[]) {
  char pfad[pfad_size];
  form_path(fname, pfad);
  // The same open as the header writer's: if this works, so will that. A
  // pipe of that name would hold the open until something reads it.
  std::error_code ec;
  if (std::filesystem::is_fifo(pfad, ec))
    end_run("Cannot open output file - Program terminated ! \n");
  std::ofstream out01(pfad, std::ios::binary | std::ios::trunc);
  if (out01.fail()) end_run("Cannot open output file - Program terminated ! \n");
  out01.close();

  // Only a regular file holds a list: a folder opens on some systems but
  // holds no text, a pipe holds the open, a device may never end.
  const std::string cfg = case_path("scenery.cfg");
  if (!std::filesystem::is_regular_file(cfg, ec))
    end_run("File SCENERY.CFG not found - Program terminated ! \n");
  std::ifstream in01(cfg, std::ios::binary);
  if (in01.fail()) end_run("File SCENERY.CFG not found - Program terminated ! \n");
}
