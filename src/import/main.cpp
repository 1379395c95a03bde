// korvelix-import: the NavAids of public navaid data or a station CSV,
// written as korvelix writes one.
#include <iostream>
#include <string>
#include <vector>

#include "file_io.h"
#include "import/import.h"
#include "terminal.h"

int main(int argc, char** argv) {
  file_size_limit_fails_writes();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const int status = run_import(args, write_standard_output, std::cerr, terminal_output());
  std::cout.flush();
  return status;
}
