/*
 * Turns written stations into record lines, turns record lines back into stations, and takes
 * recorded stations away. For a removal, recorded_station finds the two files, removal::add
 * deletes them and collects the base name, and removal::finish updates the record for all
 * collected names at once. A station whose files could not both be removed is never collected, so
 * its line stays in the record.
 */
#include "import/record_of_run.h"

#include <filesystem>
#include <utility>

#include "dialogue/numbers.h"
#include "durable_file.h"
#include "import/selection.h"
#include "scenery/scenery_path.h"
#include "shown.h"

namespace fs = std::filesystem;

namespace {

const char* format_word(input_format f) {
  return f == input_format::ourairports ? "ourairports"
         : f == input_format::earth_nav ? "earth_nav"
                                        : "station_csv";
}

// With no blank in the text, find gives npos and the whole text is returned.
std::string first_word(const std::string& text) { return text.substr(0, text.find(' ')); }

// The scenery folder's path of name, in the letter case found there.
std::string scenery_path_of(const std::string& name) {
  char found[path_size];
  form_path(name.c_str(), found);
  return found;
}

// Removes the file at path, a link itself; false when something stays.
bool remove_file(const std::string& path, bool& removed) {
  std::error_code ec;
  const fs::file_status s = fs::symlink_status(path, ec);
  if (s.type() == fs::file_type::not_found) return true;
  // A directory is refused first, because fs::remove would delete an empty one.
  if (s.type() == fs::file_type::directory || !fs::remove(path, ec)) return false;
  removed = true;
  return true;
}

}  // namespace

std::string record_path() { return scenery_path_of(record_file_name); }

record_source source_of(const input_rows& in) {
  record_source s;
  s.format = format_word(in.format);
  // Gives for example "earth_nav 1100"; station_of and format_given cut it at the blank to get the
  // format alone.
  if (in.format == input_format::earth_nav) s.format += " " + in.version;
  s.file = fs::path(in.path).filename().string();
  s.header = in.header;
  return s;
}

record_line line_of(const planned& p, const record_source& from, const std::string& date) {
  record_line r;
  r.file = p.m.base;
  r.type = kind_name(p.row.kind);
  r.ident = p.row.ident;
  r.name = p.row.name;
  // With fewer than eight answers the frequency stays empty.
  if (p.m.answers.size() > 7) r.frequency = p.m.answers[7];
  r.latitude = p.row.latitude;
  r.longitude = p.row.longitude;
  r.country = p.row.country;
  r.region = p.row.region;
  r.airport = p.row.airport;
  r.runway = p.row.runway;
  r.source_format = from.format;
  r.source_file = from.file;
  r.line = std::to_string(p.row.line);
  r.source_header = from.header;
  r.date = date;
  return r;
}

// Only recorded columns come back: elevation, range and the like keep their defaults, and the
// frequency is the answered one. An unknown format word is taken as the station CSV.
station station_of(const record_line& r) {
  station s;
  const std::string family = first_word(r.source_format);
  s.format = family == "ourairports" ? input_format::ourairports
             : family == "earth_nav" ? input_format::earth_nav
                                     : input_format::project_csv;
  s.kind = identity_of(r).kind;
  s.type = r.type;
  s.ident = r.ident;
  s.name = r.name;
  s.latitude = r.latitude;
  s.longitude = r.longitude;
  s.frequency = r.frequency;
  s.country = r.country;
  s.region = r.region;
  s.airport = r.airport;
  s.runway = r.runway;
  s.file_name = r.file;
  // Characters other than digits are skipped, and digits are dropped once the number has nine of
  // them, so it cannot overflow: 1234567890 gives 123456789.
  for (const char c : r.line)
    if (is_digit(c) && s.line < 100000000) s.line = s.line * 10 + std::size_t(c - '0');
  return s;
}

// Versions are not compared: a given "earth_nav 810" matches a line from "earth_nav 1200".
bool format_given(const record_line& r, const std::vector<record_source>& given) {
  for (const record_source& g : given)
    if (first_word(g.format) == first_word(r.source_format)) return true;
  return false;
}

planned recorded_station(const record_line& r, outcome state) {
  planned p;
  p.row = station_of(r);
  p.state = state;
  p.recorded = r;
  p.m.base = r.file;
  p.bgl_path = scenery_path_of(r.file + ".bgl");
  p.log_path = log_path(p.bgl_path);
  return p;
}

void removal::add(const planned& p) {
  bool removed = false;
  // The log is not tried when the .bgl stays. If only the log stays, removed is already true, so
  // finish() still flushes the folder.
  if (!remove_file(p.bgl_path, removed) || !remove_file(p.log_path, removed)) {
    ++c_.not_removed;
    err_ << shown_name(p.m.base) << " not removed: its files cannot be removed\n";
  } else {
    files_.push_back(p.m.base);
  }
  any_ = any_ || removed;
}

std::string removal::finish(const std::string& why) {
  const char* failure = nullptr;
  std::string message;
  // The files are gone for good before the record forgets them.
  if (any_ && !flush_folder(path_))
    failure = "its files are removed, but the folder cannot be flushed to the disk";
  else if (record_.remove_all(files_) > 0 && !write_record(path_, record_, message))
    failure = "its files are removed, but the record cannot be written";
  std::string text;
  for (const std::string& base : files_) {
    // One failure holds for the whole batch: each collected station is then counted and reported
    // as not removed.
    if (failure != nullptr) {
      ++c_.not_removed;
      err_ << shown_name(base) << " not removed: " << failure << "\n";
      continue;
    }
    ++c_.removed;
    // A name of the record, which any editor may have changed, made safe.
    const std::string shown = shown_name(base);
    text += "removed " + shown + ".bgl and " + shown + ".log" + why + "\n";
  }
  // Emptied so that a later finish() does not report these stations again.
  files_.clear();
  return text;
}
