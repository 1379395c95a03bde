// korvelix-import: the NavAids of public navaid data or a station CSV,
// written as korvelix writes one.
#include <iostream>

#include "file_io.h"
#include "import/import.h"
#include "terminal.h"

// Text for a person in the locale's characters, terminal or pipe, and
// written as those bytes; JSON is UTF-8 and --answers the Windows-1252 that
// korvelix reads (converted on a UTF-8 terminal only, as korvelix's own
// console). A closed or full output fails its writes; the run goes on.
int main(int argc, char** argv) {
  file_size_limit_fails_writes();
  closed_output_fails_writes();
  import_output out;
  out.text = write_utf8_output;
  out.json = write_utf8_output;
  out.answers = write_standard_output;
  out.failed = standard_output_failed;
  out.shown.utf8 = utf8_text_output();
  out.progress = terminal_output();
  return run_import(program_arguments(argc, argv), out, std::cerr);
}
