// korvelix-inspect: what the NavAid files in a simulator folder do, and
// whether their area is in force.
#include <iostream>

#include "file_io.h"
#include "inspect/inspect.h"
#include "terminal.h"

// The readable report in the locale's characters, terminal or pipe.
int main(int argc, char** argv) {
  return run_inspect(program_arguments(argc, argv), std::cout, std::cerr, utf8_text_output());
}
