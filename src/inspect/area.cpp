#include "inspect/area.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

#include "case_path.h"
#include "config/config.h"
#include "config/text_lines.h"
#include "inspect/folder.h"

namespace fs = std::filesystem;

namespace {

// The lines of the text as korvelix reads scenery.cfg.
std::vector<std::string> text_lines(const std::string& cfg) {
  std::stringbuf source(cfg);
  text_reader r;
  open_text(r, source);
  std::vector<std::string> lines;
  for (std::string_view line; next_line(r, line);) lines.emplace_back(line);
  return lines;
}

bool holds_mark(const std::string& line) {
  return !for_each_piece(line, [](std::string_view piece) { return !is_registration_mark(piece); });
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool is_header(const std::string& line) { return trimmed(line).rfind('[', 0) == 0; }

// The value of "key=value" when the key, blanks aside, is key in any case.
std::optional<std::string> value_of(const std::string& line, const std::string& key) {
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const std::string k = trimmed(line.substr(0, eq));
  if (k.size() != key.size()) return std::nullopt;
  for (std::size_t i = 0; i < k.size(); ++i)
    if (lower_ascii(k[i]) != key[i]) return std::nullopt;
  return trimmed(line.substr(eq + 1));
}

// Leading decimal digits, at most nine of them so that any line fits an int.
std::optional<int> number_of(const std::string& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int n = 0, digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    if (digits++ < 9) n = n * 10 + (s[i] - '0');
  if (digits == 0) return std::nullopt;
  return negative ? -n : n;
}

}  // namespace

area_state area_from_text(const std::string& cfg) {
  area_state a;
  a.cfg_found = true;
  const std::vector<std::string> lines = text_lines(cfg);
  std::size_t mark = 0;
  while (mark < lines.size() && !holds_mark(lines[mark])) ++mark;
  a.registered = mark < lines.size();

  // The mark's block: from its header (or the top) to the next header.
  std::size_t begin = 0, end = lines.size();
  if (a.registered) {
    for (std::size_t i = mark + 1; i-- > 0;)
      if (is_header(lines[i])) {
        begin = i;
        a.header = trimmed(lines[i]);
        break;
      }
    for (std::size_t i = mark + 1; i < lines.size(); ++i)
      if (is_header(lines[i])) {
        end = i;
        break;
      }
    const std::string prefix = "[area.";
    std::string h;
    for (char c : a.header) h += lower_ascii(c);
    if (h.rfind(prefix, 0) == 0) a.number = number_of(a.header.substr(prefix.size()));
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool own = a.registered && i >= begin && i < end;
    if (const auto layer = value_of(lines[i], "layer")) {
      const auto n = number_of(*layer);
      if (!n) continue;
      if (own) {
        if (!a.layer) a.layer = n;
      } else if (!a.highest_other || *n > *a.highest_other) {
        a.highest_other = n;
      }
    } else if (own && !a.active) {
      if (const auto active = value_of(lines[i], "active")) {
        std::string v;
        for (char c : *active) v += lower_ascii(c);
        a.active = v == "true";
      }
    }
  }
  return a;
}

area_state read_area_state() {
  area_state a;
  const auto name = find_entry(".", "scenery.cfg");
  std::error_code ec;
  // A pipe of that name would hold the run; only a regular file is read.
  if (!name || !fs::is_regular_file(*name, ec)) return a;
  std::ifstream in(*name, std::ios::binary);
  if (!in) return a;
  const std::string cfg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return a;
  a = area_from_text(cfg);
  a.cfg_name = *name;
  return a;
}
