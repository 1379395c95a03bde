// The boxes already taken on a map (symbols, labels), found by a grid of
// cells so that placing the labels of many stations stays fast.
#pragma once

#include <cstddef>
#include <vector>

struct box {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

bool overlap(const box& a, const box& b);

class box_grid {
 public:
  box_grid(double width, double height);
  bool collides(const box& b) const;
  void add(const box& b);

 private:
  std::size_t cell(double v, std::size_t count) const;
  std::size_t columns_, rows_;
  std::vector<std::vector<box>> cells_;
};
