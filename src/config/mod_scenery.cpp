#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "case_path.h"
#include "config/config.h"
#include "config/text_lines.h"
#include "console.h"

namespace {

// scenery.cfg in the letter case in which the folder holds it.
std::string cfg_name() { return case_path("scenery.cfg"); }

// The highest area number a new area may get one above: the simulator
// takes numbers up to 32767.
constexpr long highest_number = 32766;

bool starts_with_any_case(std::string_view piece, std::string_view key) {
  if (piece.size() < key.size()) return false;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const char c = piece[k];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != key[k]) return false;
  }
  return true;
}

// The number that follows key (lower case, matched in any case) at the start
// of piece, read up to the first character that is not a digit; -1 when no
// digit follows, or when the number is above highest_number.
long number_behind(std::string_view piece, std::string_view key) {
  if (!starts_with_any_case(piece, key)) return -1;
  long value = -1;
  for (std::size_t k = key.size(); k < piece.size() && piece[k] >= '0' && piece[k] <= '9'; ++k) {
    value = (value < 0 ? 0 : value) * 10 + (piece[k] - '0');
    if (value > highest_number) return -1;
  }
  return value;
}

// The detection scan, which also takes the number for a new area from the
// same pieces, so that a registration reads the file once besides the backup
// copy: one above every area header and every Layer= value, so that the new
// area neither takes the number of another nor lies below one in its layer.
// No number at all gives 1. The first mark found settles it: the rest of the
// file is not read. True when the area is registered.
bool registered(std::int16_t& number) {
  text_reader in02;
  open_text(in02, cfg_name().c_str());
  long highest = 0;
  const auto look = [&highest](std::string_view piece) {
    if (is_registration_mark(piece)) return false;
    // Most pieces are told apart by their first character.
    const char first = piece.empty() ? '\0' : piece[0];
    if (first == '[') highest = std::max(highest, number_behind(piece, "[area."));
    if (first == 'L' || first == 'l') highest = std::max(highest, number_behind(piece, "layer="));
    return true;
  };
  for (std::string_view str; next_line(in02, str);)
    if (!for_each_piece(str, look)) return true;
  number = static_cast<std::int16_t>(highest + 1);
  return false;
}

[[noreturn]] void cannot_update(std::uintmax_t old_size) {
  // Leave the list as it was rather than with half an area in it.
  std::error_code ec;
  if (old_size != static_cast<std::uintmax_t>(-1))
    std::filesystem::resize_file(cfg_name(), old_size, ec);
  end_run("Cannot update file SCENERY.CFG - Program terminated ! \n");
}

}  // namespace

bool is_registration_mark(std::string_view piece) {
  return piece.size() >= 20 && piece[6] == 'N' && piece[19] == 'U';
}

void mod_scenery() {
  std::int16_t number = 0;
  if (registered(number)) return;
  kopiere_scenery();

  const std::string pref = std::to_string(number);
  std::error_code ec;
  const std::uintmax_t old_size = std::filesystem::file_size(cfg_name(), ec);
  std::ofstream out2(cfg_name(), std::ios::binary | std::ios::app);
  if (out2.fail()) cannot_update(old_size);
  out2 << "\r\n"
       << "\r\n"
       << (pref.size() < 3 ? "[Area.0" : "[Area.") << pref << "]\r\n"
       << "Title=Navigational Updates\r\n"
       << "Local=scenedb\r\n"
       << "Active=TRUE\r\n"
       << "Layer=" << pref << "\r\n";
  out2.close();
  if (out2.fail()) cannot_update(old_size);
  console_out() << "File <Scenery.cfg> updated -\n";
}
