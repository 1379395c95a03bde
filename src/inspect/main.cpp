// korvelix-inspect: what the NavAid files in a simulator folder do, and
// whether their area is in force.
#include <iostream>
#include <string>
#include <vector>

#include "inspect/inspect.h"
#include "inspect/terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  return run_inspect(args, std::cout, std::cerr, stdout_takes_utf8());
}
