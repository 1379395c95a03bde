#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "case_path.h"
#include "config/config.h"
#include "config/text_lines.h"
#include "console.h"
#include "encodings/angles.h"

namespace {

// scenery.cfg in the letter case in which the folder holds it.
std::string cfg_name() { return case_path("scenery.cfg"); }

// The registration mark: a line with N as its 7th and U as its 20th
// character, as the title line "Title=Navigational Updates" has.
const char mark[] = "??????N????????????U";

// The first mark found settles it: the rest of the file is not read.
bool registered() {
  text_reader in02;
  open_text(in02, cfg_name().c_str());
  std::string str;
  return next_piece_like(in02, mark, str);
}

// One above the number of the last area header: its 7th to 9th characters,
// read as a decimal number. No header gives 1.
std::int16_t new_area_number() {
  text_reader i03;
  open_text(i03, cfg_name().c_str());
  std::string aline;
  last_piece_like(i03, "[Area.", aline);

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

[[noreturn]] void cannot_update(std::uintmax_t old_size) {
  // Leave the list as it was rather than with half an area in it.
  std::error_code ec;
  if (old_size != static_cast<std::uintmax_t>(-1))
    std::filesystem::resize_file(cfg_name(), old_size, ec);
  end_run("Cannot update file SCENERY.CFG - Program terminated ! \n");
}

}  // namespace

void kopiere_scenery() {
  text_reader in001;
  open_text(in001, cfg_name().c_str());
  std::ofstream out001(case_path("scenery.org"), std::ios::binary | std::ios::trunc);
  // Lines are copied whole however long they are.
  copy_lines(in001, out001);
}

void mod_scenery() {
  if (registered()) return;
  kopiere_scenery();

  const std::string pref = std::to_string(new_area_number());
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
