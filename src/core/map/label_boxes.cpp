/*
 * Files a box under the grid cells it reaches into, so that a collision test looks through the
 * lists of a few cells instead of all the boxes. Both add and collides pick cells through the same
 * function, which is why two overlapping boxes meet in some cell.
 */
#include "map/label_boxes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double cell_size = 40.0;
}

bool overlap(const box& a, const box& b) {
  // Strict comparisons: boxes that merely share an edge do not overlap.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

box_grid::box_grid(double width, double height)
    : columns_(static_cast<std::size_t>(std::max(1.0, std::ceil(width / cell_size))) + 1),
      rows_(static_cast<std::size_t>(std::max(1.0, std::ceil(height / cell_size))) + 1),
      cells_(columns_ * rows_) {}

std::size_t box_grid::cell(double v, std::size_t count) const {
  // Negated so that NaN lands in cell 0 along with negative values.
  if (!(v > 0.0)) return 0;
  double c = std::floor(v / cell_size);
  return c >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(c);
}

bool box_grid::collides(const box& b) const {
  for (std::size_t r = cell(b.y0, rows_); r <= cell(b.y1, rows_); ++r) {
    for (std::size_t c = cell(b.x0, columns_); c <= cell(b.x1, columns_); ++c) {
      for (const box& other : cells_[r * columns_ + c]) {
        if (overlap(b, other)) return true;
      }
    }
  }
  return false;
}

void box_grid::add(const box& b) {
  for (std::size_t r = cell(b.y0, rows_); r <= cell(b.y1, rows_); ++r) {
    for (std::size_t c = cell(b.x0, columns_); c <= cell(b.x1, columns_); ++c) {
      cells_[r * columns_ + c].push_back(b);
    }
  }
}
