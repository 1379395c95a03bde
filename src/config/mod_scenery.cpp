#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "config/config.h"
#include "config/text_lines.h"
#include "dialogue/console.h"
#include "encodings/angles.h"

namespace {

const char cfg_name[] = "scenery.cfg";

// A line with N as its 7th and U as its 20th character, as the title line
// "Title=Navigational Updates" has.
bool is_mark(const std::string& line) {
  return line.size() >= 20 && line[6] == 'N' && line[19] == 'U';
}

bool registered() {
  text_reader in02;
  open_text(in02, cfg_name);
  bool schonda = false;
  std::string str;
  while (next_piece(in02, str))
    if (is_mark(str)) schonda = true;
  return schonda;
}

// One above the number of the last area header: its 7th to 9th characters,
// read as a decimal number. No header gives 1.
std::int16_t new_area_number() {
  text_reader i03;
  open_text(i03, cfg_name);
  std::string aline, str;
  while (next_piece(i03, str))
    if (str.compare(0, 6, "[Area.") == 0) aline = str;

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
    std::filesystem::resize_file(cfg_name, old_size, ec);
  end_run("Cannot update file SCENERY.CFG - Program terminated ! \n");
}

}  // namespace

void kopiere_scenery() {
  text_reader in001;
  open_text(in001, "scenery.cfg");
  std::ofstream out001("scenery.org", std::ios::binary | std::ios::trunc);
  // Lines are copied whole however long they are; the last one gets its line
  // end even when the file had none.
  bool in_line = false;
  for (int c; (c = next_char(in001)) >= 0;) {
    if (c == '\n') {
      out001.write("\r\n", 2);
      in_line = false;
    } else {
      out001.put(static_cast<char>(c));
      in_line = true;
    }
  }
  if (in_line) out001.write("\r\n", 2);
}

void mod_scenery() {
  if (registered()) return;
  kopiere_scenery();

  const std::string pref = std::to_string(new_area_number());
  std::error_code ec;
  const std::uintmax_t old_size = std::filesystem::file_size(cfg_name, ec);
  std::ofstream out2(cfg_name, std::ios::binary | std::ios::app);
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
  std::cout << "File <Scenery.cfg> updated -\n";
}
