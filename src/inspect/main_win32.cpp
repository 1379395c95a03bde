// korvelix-inspect: what the NavAid files in a simulator folder do, and
// whether their area is in force.
#include <iostream>

#include "file_io.h"
#include "inspect/inspect.h"
#include "terminal.h"

// The wide-character arguments, so that any name can be opened whatever the
// code page. The console writers show the readable report (Windows-1252) and
// the JSON (UTF-8) in the console's own characters, as korvelix writes it.
int wmain(int argc, wchar_t** argv) {
  return run_inspect(program_arguments(argc, argv), std::cout, std::cerr, false,
                     write_standard_output, write_utf8_output);
}
