// A selected station on its way through a run, and the run's counts.
#pragma once

#include <cstddef>
#include <string>

#include "import/mapping.h"
#include "import/station.h"

// What happens to a station in this run.
enum class outcome { refused, fresh, replaced, failed };

// A selected station: its row, its answers and entry, its files.
struct planned {
  station row;
  mapped_station m;
  outcome state = outcome::fresh;
  std::string bgl_path, log_path;
};

struct counts {
  std::size_t selected = 0, written = 0, replaced = 0, refused = 0, failed = 0, passed_over = 0;
  std::size_t damaged = 0;
  std::size_t done = 0;  // written so far, the batch being written included
};
