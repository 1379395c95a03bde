// bgl_annotate FILE [NAME]: FILE in the commented hexadecimal form of the
// whole-program cases (NAME.bgl.hex), on standard output. NAME heads it; by
// default the path as given.
#include <fstream>
#include <iostream>

#include "support/bgl_annotate.h"
#include "support/support.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: bgl_annotate FILE [NAME]\n";
    return 2;
  }
  if (!std::ifstream(argv[1], std::ios::binary)) {
    std::cerr << "bgl_annotate: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::cout << annotated_bgl(argc == 3 ? argv[2] : argv[1], read_file(argv[1]));
  return std::cout ? 0 : 1;
}
