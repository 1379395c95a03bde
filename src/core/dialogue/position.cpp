#include <cstdlib>

#include "dialogue/dialogue.h"

namespace {

std::string dms(char letter, int g, int m, int s) {
  return std::string(1, letter) + " " + std::to_string(std::abs(g)) + "\xB0, " +
         std::to_string(std::abs(m)) + "', " + std::to_string(std::abs(s)) + "\"";
}

}  // namespace

const char* type_name(const navaid_entry& e) { return type_text(e.navtyp); }

// Minutes and seconds alone carry the sign of a position less than one
// degree south or west.
std::string latitude_text(const navaid_entry& e) {
  const bool south = e.g0glat < 0 || e.g0mlat < 0 || e.g0slat < 0;
  return dms(south ? 'S' : 'N', e.g0glat, e.g0mlat, e.g0slat);
}

std::string longitude_text(const navaid_entry& e) {
  const bool west = e.g0glon < 0 || e.g0mlon < 0 || e.g0slon < 0;
  return dms(west ? 'W' : 'E', e.g0glon, e.g0mlon, e.g0slon);
}
