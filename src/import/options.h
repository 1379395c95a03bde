// The command line of korvelix-import: its usage text and the options a
// run is given.
#pragma once

#include <string>
#include <vector>

#include "import/mapping.h"

extern const char usage[];

struct options {
  std::vector<std::string> files;
  std::vector<std::string> idents, countries, airports, types, regions;  // in capitals
  bool box = false;
  double south = 0, west = 0, north = 0, east = 0;
  bool all = false, list = false, json = false, answers = false, geojson = false;
  bool prune = false, remove = false;  // the record's gone stations; the selected recorded ones
  std::string map_path;                // --map=FILE.svg
  run_values values;
};

// Whether the run draws what it would write, as an SVG file or GeoJSON.
inline bool maps(const options& o) { return o.geojson || !o.map_path.empty(); }

// Whether the run writes files rather than showing what it would write.
inline bool writes_files(const options& o) { return !o.list && !o.json && !o.answers && !maps(o); }

// Reads the arguments after the program name into o; false with the
// message for a usage error. help, version: whether those were asked for.
bool parse_options(const std::vector<std::string>& args, options& o, std::string& message,
                   bool& help, bool& version);

// Selections are compared in capitals, as the data sets write countries,
// airports and types.
std::string upper(std::string s);
