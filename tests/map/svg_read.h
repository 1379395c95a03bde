// What a test reads back from an SVG map without a browser: the image's
// size and the boxes of its labels (textLength pins each one's width).
#pragma once

#include <string>
#include <vector>

struct label {
  double x0, y0, x1, y1;
  std::string text;
};

std::vector<label> labels_of(const std::string& svg);

// The <svg> element's width or height, rounded up to whole pixels.
int svg_size(const std::string& svg, const char* what);
