// A box in decimal degrees, such as a file's de-activation box, and whether
// a position lies in it.
#pragma once

// West above east where the box crosses 180 degrees.
struct degree_box {
  double north = 0.0, south = 0.0, east = 0.0, west = 0.0;
};

// Whether the position lies in the box, its edges included.
bool box_holds(const degree_box& box, double latitude, double longitude);
