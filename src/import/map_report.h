// The map of what a run would write: each selected station at its place,
// with its exclusion box; the refused rows, the duplicates, the files that
// switch off other stations and the recorded stations gone or removed
// marked; as an SVG file or as GeoJSON.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "import/import.h"
#include "import/options.h"
#include "import/planned.h"
#include "import/reports.h"
#include "map/map_items.h"

// A selected station as the map shows it: the file's values where it would
// be written (a note where it replaces a file); the row's where it is
// refused (at its place when the row gives one, with the reason as its
// note). paths: the input files.
map_item map_item_of(const planned& p, const std::vector<std::string>& paths);

class import_map {
 public:
  explicit import_map(const options& o) : o_(o) {}

  // Takes a selected station into the map.
  void add(const planned& p);

  // Marks the stations whose file switches off others of the inputs, the
  // first few of them named in the note.
  void mark(const std::vector<switched_off>& effects);

  // The title: the inputs, the selection, what the run would write, today.
  map_title title() const;

  // The map drawn: the SVG file written the careful way at the options'
  // path, or the GeoJSON as JSON output; the exit status: status, or 2
  // with a message on err when the SVG file cannot be written.
  int write(int status, const import_output& io, std::ostream& err) const;

  const std::vector<map_item>& items() const { return items_; }

 private:
  const options& o_;
  std::vector<map_item> items_;
  std::size_t fresh_ = 0, replaced_ = 0, refused_ = 0, duplicates_ = 0, side_effects_ = 0;
  std::size_t gone_ = 0, removed_ = 0;
};
