// An input file read, mapped and named as korvelix-import's run does it
// when every station of the file is selected and nothing is recorded: the
// first reading collects the stations to be named, the second maps each
// station and takes its name from assign_names (m.base; the run then
// appends it to the answers). file: the input's index, path its name in a
// refusal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "import/mapping.h"
#include "import/station.h"

struct run_reading {
  bool readable = false;
  std::string message;                 // why it is not readable
  input_rows in;                       // its format and damaged rows
  std::vector<station> rows;           // every row, passed-over ones included
  std::vector<mapped_station> mapped;  // one per row; a passed-over row's has no row
};

run_reading read_as_run(const std::string& text, std::size_t file = 0, const run_values& v = {},
                        const std::string& path = "in");
