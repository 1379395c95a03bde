// What a run puts into the record and takes out of it: the line of each
// station written, the recorded stations the inputs no longer hold, and the
// removal of recorded stations (their files, then their lines).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "import/planned.h"
#include "import/record.h"
#include "import/station.h"

// The record's path, found in the scenery folder in any letter case.
std::string record_path();

// What the record says of an input: its format ("ourairports",
// "earth_nav 1150", "station_csv"), its file name without its folder, and
// its header line (a CSV's column names, earth_nav.dat's version line).
struct record_source {
  std::string format, file, header;
};
record_source source_of(const input_rows& in);  // in read

// The record line of a station about to be written (p named and mapped).
record_line line_of(const planned& p, const record_source& from, const std::string& date);

// A row made of a recorded station's values, for the selection and the
// reports.
station station_of(const record_line& r);

// Whether the recorded station came from an input of the format of one of
// those given (any version of it).
bool format_given(const record_line& r, const std::vector<record_source>& given);

// A recorded station as the reports show it: gone or to be removed.
planned recorded_station(const record_line& r, outcome state);

// The removal of recorded stations: the two files of each (found in any
// letter case; a link itself, never a folder) removed as it is added, then,
// at the finish, their folder flushed and only then their lines taken out
// of the record, written the careful way. A power loss may so leave a line
// whose files are gone, which the next removal takes out, but never a file
// of the record's that it no longer lists.
class removal {
 public:
  removal(import_record& record, std::string path, std::ostream& err, counts& c)
      : record_(record), path_(std::move(path)), err_(err), c_(c) {}

  // Removes the station's files; one that stays is said at once.
  void add(const planned& p);

  // The lines of the stations removed ("removed X.bgl and X.log" and why),
  // once the record no longer lists them; those it still lists are said.
  std::string finish(const std::string& why);

 private:
  import_record& record_;
  std::string path_;
  std::ostream& err_;
  counts& c_;
  std::vector<std::string> files_;  // of the stations whose files are gone
  bool any_ = false;                // whether a file was removed
};
