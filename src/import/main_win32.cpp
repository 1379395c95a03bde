// korvelix-import: the NavAids of public navaid data or a station CSV,
// written as korvelix writes one.
#include <iostream>

#include "file_io.h"
#include "import/import.h"
#include "terminal.h"

// The wide-character arguments, so that any name can be opened whatever the
// code page. The console writers show the texts (Windows-1252) and the JSON
// (UTF-8) in the console's own characters, as korvelix writes it; redirected,
// the bytes pass unchanged.
int wmain(int argc, wchar_t** argv) {
  import_output out;
  out.text = write_standard_output;
  out.json = write_utf8_output;
  out.answers = write_standard_output;
  out.failed = standard_output_failed;
  out.shown.utf8_names = false;
  out.progress = terminal_output();
  return run_import(program_arguments(argc, argv), out, std::cerr);
}
