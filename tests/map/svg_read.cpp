/*
 * Reads label boxes and the image size out of SVG text with regular expressions, so labels are
 * found only with the attributes in exactly this order.
 */
#include "svg_read.h"

#include <cmath>
#include <regex>

#include "map/map_style.h"

std::vector<label> labels_of(const std::string& svg) {
  static const std::regex text(
      "<text class=\"lbl\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" textLength=\"([0-9.]+)\"[^>]*>"
      "([^<]*)</text>");
  std::vector<label> out;
  for (std::sregex_iterator m(svg.begin(), svg.end(), text), end; m != end; ++m) {
    double x = std::stod((*m)[1]), y = std::stod((*m)[2]), w = std::stod((*m)[3]);
    // y is the text's baseline, so the box reaches above and below it.
    out.push_back({x, y - label_ascent, x + w, y + label_descent, (*m)[4]});
  }
  return out;
}

int svg_size(const std::string& svg, const char* what) {
  std::smatch m;
  std::regex size(std::string("<svg [^>]*") + what + "=\"([0-9.]+)\"");
  // 640.2 becomes 641; a missing attribute gives 0.
  return std::regex_search(svg, m, size) ? static_cast<int>(std::ceil(std::stod(m[1]))) : 0;
}
