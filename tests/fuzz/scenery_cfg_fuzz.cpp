// Arbitrary bytes as "scenery.cfg": the registration may only add one
// well-formed area block, at the end or in front of a last byte 0x1A, and
// only when no piece of a line is the mark; the
// backup holds the old file byte for byte.
//
// Input: one control byte, then the file. With the control byte's top bit set
// the file is led by lines of filler that end (low 7 bits) bytes short of
// 64 KiB, so that the file's own bytes meet the end of the reader's first
// block.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "check.h"
#include "config/config.h"
#include "support/plain_text.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const std::string old_backup = "an older backup\r\n";

// Whether p begins with key, in any letter case.
bool begins_with(const std::string& p, const std::string& key) {
  if (p.size() < key.size()) return false;
  for (std::size_t k = 0; k < key.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(p[k])) != key[k]) return false;
  return true;
}

bool has_mark(const std::vector<std::string>& pieces) {
  for (const auto& p : pieces)
    if (begins_with(p, "title=navigational updates")) return true;
  return false;
}

// The number at p[n], read with strtol up to the first non-digit; -1
// without a digit there.
long number_at(const std::string& p, std::size_t n) {
  if (p.size() <= n || !std::isdigit(static_cast<unsigned char>(p[n]))) return -1;
  return std::strtol(p.c_str() + n, nullptr, 10);  // LONG_MAX when far too long
}

// The number of a header "[Area.N" or of a line "Layer = N", blanks and tabs
// around the "=".
long number_of(const std::string& p) {
  if (begins_with(p, "[area.")) return number_at(p, 6);
  if (!begins_with(p, "layer")) return -1;
  std::size_t k = p.find_first_not_of(" \t", 5);
  if (k == std::string::npos || p[k] != '=') return -1;
  k = p.find_first_not_of(" \t", k + 1);
  return k == std::string::npos ? -1 : number_at(p, k);
}

// One above the highest area header and layer up to 32766; 1 without one.
long area_number(const std::vector<std::string>& pieces) {
  long highest = 0;
  for (const auto& p : pieces) {
    const long v = number_of(p);
    if (v <= 32766 && v > highest) highest = v;
  }
  return highest + 1;
}

// The area block, checked line by line for its shape; returns its number.
std::string block_number(const std::string& block) {
  const std::string head = "\r\n\r\n[Area.";
  FUZZ_CHECK(block.compare(0, head.size(), head) == 0, "block starts " + escaped(block));
  const std::size_t close = block.find("]\r\n", head.size());
  FUZZ_CHECK(close != std::string::npos, "no area header in " + escaped(block));
  std::string header = block.substr(head.size(), close - head.size());
  const std::string rest = block.substr(close + 3);
  const std::size_t layer = rest.find("Layer=");
  FUZZ_CHECK(layer != std::string::npos, "no layer in " + escaped(block));
  FUZZ_CHECK(
      rest.compare(0, layer, "Title=Navigational Updates\r\nLocal=scenedb\r\nActive=TRUE\r\n") == 0,
      "keys of " + escaped(block));
  FUZZ_CHECK(rest.size() >= layer + 8 && rest.compare(rest.size() - 2, 2, "\r\n") == 0,
             "layer line of " + escaped(block));
  const std::string number = rest.substr(layer + 6, rest.size() - layer - 8);
  const std::size_t digits = number.compare(0, 1, "-") == 0 ? 1 : 0;
  FUZZ_CHECK(number.size() > digits &&
                 number.find_first_not_of("0123456789", digits) == std::string::npos &&
                 (number[digits] != '0' || number.size() == digits + 1),
             "layer " + escaped(number));
  // Fewer than three characters get one "0" in the header.
  FUZZ_CHECK(header == (number.size() < 3 ? "0" + number : number),
             "header " + escaped(header) + " for layer " + escaped(number));
  return number;
}

fs::path work_dir;  // the process works in it; removed at exit

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = (fs::temp_directory_path() / "korvelix-fuzz-cfg-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) std::abort();
  work_dir = dir;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(work_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string file;
  if (data[0] & 0x80u) {
    const std::size_t lead = (std::size_t{1} << 16) - (data[0] & 0x7Fu);
    const std::string filler = "; filler" + std::string(69, '-') + "\n";  // 78 bytes
    while (file.size() < lead) file += filler;
    file.resize(lead);
  }
  file.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = plain_text(file);
  const std::vector<std::string> pieces = plain_pieces(text);

  write_file("scenery.cfg", file);
  write_file("scenery.org", old_backup);
  bool added = false;
  const char* failed = mod_scenery(added);
  const std::string after = read_file("scenery.cfg");
  const std::string org = read_file("scenery.org");

  // A last byte 0x1A stays the last byte, the block in front of it.
  const bool eot_last = !file.empty() && file.back() == '\x1A';
  const std::string kept = eot_last ? file.substr(0, file.size() - 1) : file;
  FUZZ_CHECK(after.compare(0, kept.size(), kept) == 0 && after.size() >= file.size(),
             "scenery.cfg lost its old bytes");
  FUZZ_CHECK(!eot_last || after.back() == '\x1A', "the last 0x1A is gone");
  if (has_mark(pieces)) {
    FUZZ_CHECK(after == file, "registered again: " + escaped(after.substr(file.size())));
    FUZZ_CHECK(org == old_backup, "scenery.org written without a registration");
    FUZZ_CHECK(failed == nullptr && !added, "registered again");
  } else {
    const std::string number =
        block_number(after.substr(kept.size(), after.size() - kept.size() - (eot_last ? 1 : 0)));
    FUZZ_CHECK(number == std::to_string(area_number(pieces)),
               "area " + number + " not one above the highest of " + escaped(text));
    FUZZ_CHECK(org == file, "backup " + escaped(org) + " of " + escaped(file));
    FUZZ_CHECK(failed == nullptr && added, "not told as registered");
  }
  return 0;
}
