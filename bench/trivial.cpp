// The start-up of a C++ program and nothing else: the yardstick bench/run
// holds a whole run against.
#include <iostream>

int main() {
  std::cout << "Program successfully terminated.\n";
  return 0;
}
