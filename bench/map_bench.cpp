// The map of a world-size import: the OurAirports extract's stations
// repeated (each copy moved a little, with idents of its own) to about
// 10,000, some of them ILS, de-activations, duplicates; writes the SVG and
// the GeoJSON and prints the stations, each file's size and the time.
//
//     korvelix_map_bench EXTRACT.csv COPIES OUT.svg OUT.geojson
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "map/geojson_map.h"
#include "map/svg_map.h"

namespace {

// Splits at commas outside quotes and drops the quotes: a,"b,c", gives the three cells a, b,c and
// an empty one. An empty line still gives one cell.
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      cells.emplace_back();
    else
      cells.back() += c;
  }
  return cells;
}

// Needs at least 17 cells, which main checks. The running number n, not the row's own data, picks
// the special kinds and states, so they spread evenly over all copies.
map_item item_of(const std::vector<std::string>& cells, int copy, std::size_t n) {
  map_item item;
  const std::string& type = cells[4];
  item.kind = type.rfind("NDB", 0) == 0 ? map_kind::ndb : map_kind::vor;
  if (n % 10 == 0) item.kind = map_kind::ils, item.course = static_cast<double>(n % 360);
  // Comes after the ILS test and wins over it: item 970 meets both and is a de-activation, though
  // it keeps the course 250 set above.
  if (n % 97 == 0) {
    item.kind = map_kind::deactivation;
    item.has_box = true;
  }
  // The first match counts: item 3550 divides by 50 and by 71 and is a duplicate.
  item.state = n % 50 == 0   ? map_state::duplicate
               : n % 71 == 0 ? map_state::gone
                             : map_state::normal;
  // The remainders keep each copy within 1.5 degrees of latitude and 2 of longitude of the
  // original. Copy 0 moves by -1.5 and -2.0; copy 9 has jitter 3.33 and moves by -1.17 and -0.339.
  double jitter = static_cast<double>(copy) * 0.37;
  item.lat = std::strtod(cells[6].c_str(), nullptr) + std::fmod(jitter, 3.0) - 1.5;
  item.lon = std::strtod(cells[7].c_str(), nullptr) + std::fmod(jitter * 1.7, 4.0) - 2.0;
  item.south = item.lat - 0.1, item.north = item.lat + 0.1;
  item.west = item.lon - 0.15, item.east = item.lon + 0.15;
  item.ident = cells[2] + std::to_string(copy);
  item.name = cells[3];
  item.frequency = cells[5] + " kHz";
  item.file = cells[1] + ".bgl";
  item.has_magvar = !cells[16].empty();
  // An empty cell reads as 0 here, so has_magvar is what tells it from a true 0.
  item.magvar = std::strtod(cells[16].c_str(), nullptr);
  item.magvar_source = "OurAirports";
  return item;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: korvelix_map_bench EXTRACT.csv COPIES OUT.svg OUT.geojson\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) rows.push_back(cells_of(line));
  int copies = std::atoi(argv[2]);
  auto start = std::chrono::steady_clock::now();
  std::vector<map_item> items;
  for (int copy = 0; copy < copies; ++copy) {
    for (const auto& cells : rows) {
      // The list's size before the push is the new item's number, so rows that are too short use
      // none up.
      if (cells.size() >= 17) items.push_back(item_of(cells, copy, items.size()));
    }
  }
  map_title title{std::string(argv[1]) + " (repeated)", "all",
                  std::to_string(items.size()) + " stations", "2026-12-31"};
  std::string svg = map_svg(title, items);
  // The unnamed stream closes at the end of this statement, so the whole write falls within the
  // time. svg_ms also holds the making of the items, since the clock started before them;
  // geojson_ms does not.
  std::ofstream(argv[3], std::ios::binary) << svg;
  double svg_ms = since(start);
  start = std::chrono::steady_clock::now();
  std::string geojson = map_geojson(title, items);
  std::ofstream(argv[4], std::ios::binary) << geojson;
  double geojson_ms = since(start);
  std::printf("%zu %zu %zu %.1f %.1f\n", items.size(), svg.size(), geojson.size(), svg_ms,
              geojson_ms);
  return 0;
}
