// The pixels of a PNG file as the browser wrote it: 8-bit RGB or RGBA, not
// interlaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rgb {
  int r = 0, g = 0, b = 0;
};

struct png_image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // RGB rows, top to bottom
  rgb at(int x, int y) const;
};

// The image in bytes; why it cannot be read in error.
png_image read_png(const std::string& bytes, std::string& error);

// "#rrggbb" as a colour.
rgb colour_of(const char* hex);
// Whether each channel is within tolerance.
bool close_to(rgb a, rgb b, int tolerance = 24);
std::string colour_text(rgb c);
