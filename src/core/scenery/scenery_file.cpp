#include <sstream>
#include <string>

#include "durable_file.h"
#include "scenery/scenery_path.h"
#include "scenery/writers.h"

std::string scenery_file_bytes(const navaid_entry& e, const fs_values& f) {
  std::ostringstream out;
  make_header(out, e, f);
  make_body(out, e, f);
  make_exclusion(out, e, f);
  return out.str();
}

const char* write_scenery_file(const navaid_entry& e, const fs_values& f,
                               const std::string& log_bytes) {
  char path[path_size];
  form_path(e.fname, path);
  const std::string bgl = path;
  const std::string log = log_path(bgl);
  // The scenery file goes in place first: a log never describes a file that
  // is not there.
  if (stage_file(log, log_bytes) && stage_file(bgl, scenery_file_bytes(e, f)) && place_file(bgl) &&
      place_file(log) && flush_folder(bgl))
    return nullptr;
  clear_temp(bgl);
  clear_temp(log);
  return "Cannot write output file";
}
