#include "inspect/area.h"

#include <string_view>

#include "case_path.h"
#include "config/config.h"
#include "inspect/folder.h"
#include "text.h"

namespace {

bool is_header(std::string_view line) {
  const std::string_view t = trimmed(line);
  return !t.empty() && t[0] == '[';
}

// The value of "key=value" when the key, blanks aside, is key in any case.
std::optional<std::string_view> value_of(std::string_view line, std::string_view key) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view k = trimmed(line.substr(0, eq));
  if (k.size() != key.size()) return std::nullopt;
  for (std::size_t i = 0; i < k.size(); ++i)
    if (lower_ascii(k[i]) != key[i]) return std::nullopt;
  return trimmed(line.substr(eq + 1));
}

// One block of the list: a header and the lines up to the next one (or the
// lines before the first header).
struct block {
  bool marked = false;
  std::string header;
  std::optional<int> number, layer, highest;
  std::optional<bool> active;
};

struct scan {
  area_state& a;
  block b;

  void line(std::string_view text) {
    if (is_header(text)) {
      end_block();
      b.header = std::string(trimmed(text));
    }
    bool first = true;
    for_each_piece(text, [&](std::string_view piece) {
      if (is_registration_mark(piece)) b.marked = true;
      const long n = area_number(piece);
      if (n >= 0) {
        // A header's number, or a layer: korvelix takes both for a new area.
        if (first && !piece.empty() && piece[0] == '[') {
          if (!b.number) b.number = static_cast<int>(n);
        } else {
          if (!b.layer) b.layer = static_cast<int>(n);
          if (!b.highest || n > *b.highest) b.highest = static_cast<int>(n);
        }
      }
      first = false;
      return true;
    });
    if (!b.active)
      if (const auto active = value_of(text, "active")) {
        std::string v;
        for (char c : *active) v += lower_ascii(c);
        b.active = v == "true";
      }
  }

  void end_block() {
    if (b.marked && !a.registered) {
      a.registered = true;
      a.header = b.header;
      a.number = b.number;  // only a header sets it
      a.layer = b.layer;
      a.active = b.active;
    } else if (b.highest && (!a.highest_other || *b.highest > *a.highest_other)) {
      a.highest_other = b.highest;
    }
    b = block{};
  }
};

}  // namespace

area_state area_from_lines(text_reader& r) {
  area_state a;
  a.cfg_found = true;
  scan s{a, {}};
  for (std::string_view line; next_line(r, line);) s.line(line);
  s.end_block();
  if (r.failed) {
    a = area_state{};
    a.cfg_error = "a read failed";
    if (!r.file.reason().empty()) a.cfg_error += ": " + r.file.reason();
  }
  return a;
}

area_state read_area_state() {
  area_state a;
  const auto name = find_entry(".", "scenery.cfg");
  if (!name) return a;
  text_reader r;
  open_text(r, name->c_str());
  if (!r.file.is_open()) {
    a.cfg_name = *name;
    a.cfg_error = r.file.reason();
    return a;
  }
  a = area_from_lines(r);
  a.cfg_name = *name;
  return a;
}
