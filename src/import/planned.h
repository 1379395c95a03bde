// A selected station on its way through a run, and the run's counts.
#pragma once

#include <cstddef>
#include <string>

#include "import/mapping.h"
#include "import/record.h"
#include "import/station.h"

// What happens to a station in this run: a selected station of the inputs
// is refused, new, replaced or not written, or a duplicate (another row of
// a station written, or refused, from an earlier row); a recorded station
// that the inputs no longer hold is gone (or removed with --prune), one
// that --remove chooses removed.
enum class outcome { refused, fresh, replaced, failed, duplicate, gone, removed };

// A selected station: its row, its answers and entry, its files, and its
// line of the record. A gone or removed station has only its record line
// and the row made from it (station_of).
struct planned {
  station row;
  mapped_station m;
  outcome state = outcome::fresh;
  std::string bgl_path, log_path;
  // Its place among the stations of the inputs (passed-over rows not
  // counted), and the place of the first station of its duplicate group:
  // the two are equal for a station that is first of its group.
  std::size_t index = 0, group = 0;
  // A duplicate: the source ("FILE:LINE") of the station written in its
  // place, and what differs between them.
  std::string duplicate_of, differs;
  record_line recorded;
};

struct counts {
  std::size_t selected = 0, written = 0, replaced = 0, refused = 0, failed = 0, passed_over = 0;
  std::size_t damaged = 0;
  std::size_t done = 0;  // written so far, the batch being written included
  std::size_t duplicates = 0, switched_off = 0;
  std::size_t gone = 0, removed = 0, not_removed = 0;
};
