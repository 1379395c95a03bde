// korvelix-inspect: what the NavAid files in a simulator folder do, and
// whether their area is in force.
#include <iostream>

#include "inspect/console_text.h"
#include "inspect/inspect.h"
#include "inspect/platform.h"
#include "terminal.h"

int main(int argc, char** argv) {
  return run_inspect(program_arguments(argc, argv), std::cout, std::cerr, utf8_terminal_output());
}
