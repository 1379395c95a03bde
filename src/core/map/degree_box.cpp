/*
 * Tests latitude, then longitude: west 170 and east -170 hold 175 and -175.
 */
#include "map/degree_box.h"

bool box_holds(const degree_box& b, double latitude, double longitude) {
  if (latitude < b.south || latitude > b.north) return false;
  return b.west <= b.east ? longitude >= b.west && longitude <= b.east
                          : longitude >= b.west || longitude <= b.east;
}
