#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "case_path.h"
#include "config/config.h"
#include "config/text_lines.h"
#include "console.h"
#include "encodings/angles.h"

namespace {

// scenery.cfg in the letter case in which the folder holds it.
std::string cfg_name() { return case_path("scenery.cfg"); }

// The registration mark: a piece with N as its 7th and U as its 20th
// character, as the title line "Title=Navigational Updates" has.
bool is_mark(std::string_view piece) {
  return piece.size() >= 20 && piece[6] == 'N' && piece[19] == 'U';
}

// The 7th to 9th characters of the area header aline, read as a decimal
// number, plus one. No header gives 1.
std::int16_t number_after(const std::string& aline) {
  const std::string digits = aline.size() > 6 ? aline.substr(6, 3) : std::string();
  std::size_t i = 0;
  while (i < digits.size() && (digits[i] == ' ' || (digits[i] >= '\t' && digits[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
  int value = 0;
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
    value = value * 10 + (digits[i] - '0');
  return low16((negative ? -value : value) + 1);
}

// The detection scan, which also takes the number for a new area from the
// same pieces (one above the last area header), so that a registration
// reads the file once besides the backup copy. The first mark found settles
// it: the rest of the file is not read. True when the area is registered.
bool registered(std::int16_t& number) {
  text_reader in02;
  open_text(in02, cfg_name().c_str());
  std::string aline;
  const auto look = [&aline](std::string_view piece) {
    if (is_mark(piece)) return false;
    if (piece.substr(0, 6) == "[Area.") aline = piece;
    return true;
  };
  for (std::string_view str; next_line(in02, str);)
    if (!for_each_piece(str, look)) return true;
  number = number_after(aline);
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
