#include <iterator>
#include <string>
#include <string_view>

#include "case_path.h"
#include "config/config.h"
#include "config/registration.h"
#include "config/text_lines.h"
#include "dialogue/numbers.h"
#include "durable_file.h"
#include "file_io.h"
#include "text.h"

namespace {

constexpr long highest_number = 32766;

bool starts_with_any_case(std::string_view piece, std::string_view key) {
  if (piece.size() < key.size()) return false;
  for (std::size_t k = 0; k < key.size(); ++k)
    if (lower_ascii(piece[k]) != key[k]) return false;
  return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The number at from, read up to the first character that is not a digit;
// -1 when no digit stands there or the number is above highest_number.
long number_at(std::string_view piece, std::size_t from) {
  if (from >= piece.size() || !is_digit(piece[from])) return -1;
  long value = 0;
  for (std::size_t k = from; k < piece.size() && is_digit(piece[k]); ++k) {
    value = value * 10 + (piece[k] - '0');
    if (value > highest_number) return -1;
  }
  return value;
}

const char cannot_update[] = "Cannot update file SCENERY.CFG";

// The block a registration appends, in one piece so that it goes out in one
// write.
std::string area_block(long number) {
  const std::string pref = std::to_string(number);
  return "\r\n\r\n" + std::string(pref.size() < 3 ? "[Area.0" : "[Area.") + pref +
         "]\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\nActive=TRUE\r\nLayer=" + pref +
         "\r\n";
}

// Where an append put the block: at its offset, and what it wrote over
// there (the 0x1A the block went in front of, or nothing).
struct placed {
  std::uint64_t at = 0;
  std::string_view over;
};

// Writes the block in one call: in front of a 0x1A that is the list's last
// byte, followed by a 0x1A again, so that a reader that stops at the 0x1A
// sees the area too; otherwise at the end of the file. -1, or the count
// written.
long write_block(os_file& cfg, const file_identity& id, bool eot_last, std::string& block,
                 placed& where) {
  if (eot_last) {
    block += '\x1A';
    where = {id.size - 1, "\x1A"};
    return cfg.write_once_at(where.at, block.data(), block.size());
  }
  const long put = cfg.write_once(block.data(), block.size());
  std::uint64_t end = 0;
  // The file may have grown by another program's bytes before ours: the
  // block went behind them.
  if (put > 0 && cfg.position(end) && end >= static_cast<std::uint64_t>(put))
    where = {end - static_cast<std::uint64_t>(put), {}};
  else
    where = {id.size, {}};
  return put;
}

// After a failed append: takes back the bytes this run wrote, but only while
// the file still ends with them, so that nobody else's bytes are lost, and
// puts back what they were written over.
void take_back(os_file& cfg, const placed& where, const std::string& block, long put) {
  if (put <= 0) return;
  const auto n = static_cast<std::size_t>(put);
  file_identity now;
  if (!cfg.identity(now) || now.size != where.at + n) return;
  std::string tail(n, '\0');
  if (!cfg.read_at(where.at, &tail[0], n) || tail.compare(0, n, block, 0, n) != 0) return;
  if (!cfg.truncate(where.at + where.over.size())) return;
  if (!where.over.empty() && cfg.write_once_at(where.at, where.over.data(), where.over.size()) !=
                                 static_cast<long>(where.over.size()))
    return;
  cfg.flush();
}

// Whether the name cfg still stands for the file of id.
bool is_the_list(const std::string& cfg, const file_identity& id) {
  os_file f = os_file::open_read(cfg);
  file_identity now;
  return f.is_open() && f.identity(now) && now.same_file(id);
}

}  // namespace

bool is_registration_mark(std::string_view piece) {
  return starts_with_any_case(piece, "title=navigational updates");
}

long area_number(std::string_view piece) {
  if (piece.empty()) return -1;
  const char first = piece[0];
  if (first == '[') return starts_with_any_case(piece, "[area.") ? number_at(piece, 6) : -1;
  if (first != 'L' && first != 'l') return -1;
  if (!starts_with_any_case(piece, "layer")) return -1;
  std::size_t k = 5;
  while (k < piece.size() && is_blank(piece[k])) ++k;
  if (k == piece.size() || piece[k] != '=') return -1;
  ++k;
  while (k < piece.size() && is_blank(piece[k])) ++k;
  return number_at(piece, k);
}

namespace {

// The lines that can hold the mark, "Title=Navigational Updates", and those
// that can hold a number, "[Area." and "Layer".
const line_pattern mark_pattern = {3, {0, 5, 6}, {'t', '=', 'n'}};
const line_pattern counted[] = {mark_pattern, {2, {0, 1}, {'{', 'a'}}, {2, {0, 1}, {'l', 'a'}}};

}  // namespace

void scan_text(text_reader& r, area_scan& s, bool to_the_end, bool numbers) {
  struct state {
    area_scan& s;
    bool to_the_end;
  } st{s, to_the_end};
  const auto look = [](void* context, std::string_view piece) {
    state& t = *static_cast<state*>(context);
    if (is_registration_mark(piece)) {
      t.s.registered = true;
      return t.to_the_end;
    }
    const long n = area_number(piece);
    if (n > t.s.highest) t.s.highest = n;
    return true;
  };
  // A scan for the mark alone passes over nearly every line.
  scan_lines(r, numbers ? line_starts{counted, std::size(counted)} : line_starts{&mark_pattern, 1},
             look, &st);
}

namespace {

// A whole scan of a reading for the backup: the mark and the numbers.
void scan_all(text_reader& r, area_scan& s) { scan_text(r, s, true, true); }

}  // namespace

const char* mod_scenery(bool& added) {
  added = false;
  const std::string cfg_name = case_path("scenery.cfg");
  const std::string org_name = case_path("scenery.org");

  // Most runs find the area registered, nearly always at the list's end
  // where it was appended: one read, nothing written.
  if (ends_with_piece(cfg_name.c_str(), is_registration_mark)) return nullptr;
  area_scan first;
  {
    text_reader cfg;
    open_text(cfg, cfg_name.c_str());
    scan_text(cfg, first, false, false);
    if (cfg.failed) return cannot_update;
  }
  if (first.registered) return nullptr;

  // The backup, the number and the append come from one reading of the
  // file; another program that changes it in between makes the run read it
  // again, so that its bytes are in the backup and its areas below ours.
  bool appended = false;  // a block of this run is flushed to a list
  for (int attempt = 0; attempt < 5; ++attempt) {
    cfg_reading read;
    if (const char* failed = kopiere_scenery(cfg_name, org_name, scan_all, read)) return failed;
    if (read.scan.registered) {
      // Registered by the block appended before, when the list could not be
      // told from a new one then (its open failed), or by another program.
      added = appended;
      return nullptr;
    }
    if (!read.stable) continue;

    os_file cfg = read.eot_last ? os_file::open_update(cfg_name) : os_file::open_append(cfg_name);
    file_identity now;
    if (!cfg.is_open() || !cfg.identity(now)) return cannot_update;
    if (now != read.id) continue;
    std::string block = area_block(read.scan.highest + 1);
    placed where;
    const long put = write_block(cfg, now, read.eot_last, block, where);
    if (put != static_cast<long>(block.size()) || !cfg.flush()) {
      take_back(cfg, where, block, put);
      return cannot_update;
    }
    // Flushed, so on the disk whatever the close says. Another program may
    // have put a new list in place of the one appended to, though: then the
    // block went to a file nobody reads, and the new list is read again.
    cfg.close();
    appended = true;
    if (!is_the_list(cfg_name, now)) continue;
    added = true;
    return nullptr;
  }
  return cannot_update;  // it changed under every reading
}
