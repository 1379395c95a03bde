/*
 * Opens and closes the scenery file for its writers and ends the run, removing the file, when
 * either step fails.
 */
#include <cstdio>

#include "console.h"
#include "scenery/writers.h"

namespace {

[[noreturn]] void cannot_write(const char pfad[]) {
  std::remove(pfad);
  end_run("Cannot write output file - Program terminated ! \n");
}

}  // namespace

void open_scenery_file(std::ofstream& out, const char pfad[], std::ios::openmode mode) {
  // Binary mode keeps a 0x0A byte from growing into CR LF on Windows, which would shift the
  // offsets behind it.
  out.open(pfad, mode | std::ios::binary);
  if (out.fail()) cannot_write(pfad);
}

void close_scenery_file(std::ofstream& out, const char pfad[]) {
  // Closing flushes the buffer, so a full disk may show only here; an earlier failed write also
  // leaves the stream failed.
  out.close();
  if (out.fail()) cannot_write(pfad);
}
