/*
 * Decodes a narrow kind of PNG into plain RGB bytes and compares colours taken from it. read_png
 * walks the chunks, joins the compressed data, inflates it, undoes the row filters and drops any
 * alpha. After a failure the image may have a size but no pixels, so callers must check error
 * before they call at.
 */
#include "png_image.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// PNG stores numbers with the high byte first: 00 00 03 20 is 800. The unsigned char casts stop
// bytes from 0x80 up from being sign-extended.
std::uint32_t be32(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// Picks whichever of left, above and upper left is nearest to a + b - c, ties going in that order.
// For 10, 20, 12 the estimate is 18, so 20 is chosen.
int paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters in place; raw holds a filter byte before each row.
bool unfilter(std::vector<std::uint8_t>& raw, std::size_t stride, std::size_t bpp, int rows) {
  // The first row has no row above it and is predicted from zeros.
  std::vector<std::uint8_t> prev(stride, 0);
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (stride + 1)];
    int filter = row[0];
    std::uint8_t* px = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      // The left neighbour must already be restored, so bytes are handled from left to right.
      int a = i >= bpp ? px[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      int add = filter == 0   ? 0
                : filter == 1 ? a
                : filter == 2 ? b
                : filter == 3 ? (a + b) / 2
                : filter == 4 ? paeth(a, b, c)
                              : -1;
      if (add < 0) return false;
      // Sums wrap at 256: 200 + 100 gives 44.
      px[i] = static_cast<std::uint8_t>((px[i] + add) & 0xFF);
    }
    prev.assign(px, px + stride);
  }
  return true;
}

}  // namespace

rgb png_image::at(int x, int y) const {
  // No real pixel has -1 channels, so this marks a point outside the image.
  if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  3;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

png_image read_png(const std::string& bytes, std::string& error) {
  png_image image;
  if (bytes.size() < 33 || bytes.compare(1, 3, "PNG") != 0) return error = "not a PNG", image;
  std::string idat;
  int colour = 0;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    std::uint32_t length = be32(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    // The 12 bytes are length, type and checksum; the checksum is stepped over, not compared.
    if (at + 12 + length > bytes.size()) return error = "cut short", image;
    if (type == "IHDR") {
      image.width = static_cast<int>(be32(bytes, at + 8));
      image.height = static_cast<int>(be32(bytes, at + 12));
      colour = bytes[at + 17];
      if (bytes[at + 16] != 8 || (colour != 2 && colour != 6) || bytes[at + 20] != 0) {
        return error = "not 8-bit RGB(A), or interlaced", image;
      }
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      idat += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  std::size_t bpp = colour == 6 ? 4 : 3;
  std::size_t stride = static_cast<std::size_t>(image.width) * bpp;
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
  uLongf size = static_cast<uLongf>(raw.size());
  // size goes in as the room available and comes back as the bytes written; a short result is
  // refused before unfilter runs.
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                 static_cast<uLong>(idat.size())) != Z_OK ||
      size != raw.size() || !unfilter(raw, stride, bpp, image.height)) {
    return error = "bad image data", image;
  }
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (stride + 1) + 1];
    for (int x = 0; x < image.width; ++x) {
      image.pixels.insert(image.pixels.end(), row + static_cast<std::size_t>(x) * bpp,
                          row + static_cast<std::size_t>(x) * bpp + 3);
    }
  }
  return image;
}

rgb colour_of(const char* hex) {
  unsigned long v = std::strtoul(hex + 1, nullptr, 16);
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
          static_cast<int>(v & 0xFF)};
}

bool close_to(rgb a, rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string colour_text(rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
  return buf;
}
