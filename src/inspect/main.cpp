// korvelix-inspect: what the NavAid files in a simulator folder do, and
// whether their area is in force.
#include <iostream>
#include <string>
#include <vector>

#include "inspect/console_text.h"
#include "inspect/inspect.h"
#include "inspect/platform.h"
#include "terminal.h"

int main(int argc, char** argv) {
  // The arguments as UTF-8 on Windows, so that any name can be opened.
  const std::vector<std::string> args = program_arguments(argc, argv);
#ifdef _WIN32
  // The console writer shows Windows-1252 in the console's own characters.
  return run_inspect(args, std::cout, std::cerr, false, write_standard_output);
#else
  return run_inspect(args, std::cout, std::cerr, stdout_takes_utf8());
#endif
}
