/*
 * Keeps the recorded stations in file order and moves them between CSV bytes and memory. Reading
 * goes from read_record through parse_record, which checks each line before put() takes it;
 * writing goes from bytes() through write_record. Two look-ups stand beside lines_, one by file
 * name in small letters and one by station identity. Both hold positions in lines_, so a change
 * that moves lines or alters an identity marks them stale, and the next search builds them again.
 */
#include "import/record.h"

#include <cstdint>
#include <filesystem>

#include "case_path.h"
#include "dialogue/dialogue.h"
#include "durable_file.h"
#include "file_io.h"
#include "import/csv.h"
#include "import/mapping.h"

namespace {

constexpr std::size_t column_count = 16;
// A few times the record of every station the data sets hold (about 12 MB
// for 25,000 OurAirports rows, each line repeating the data set's header): a
// larger file is no record, and is not held whole.
constexpr std::size_t largest_record = 32u << 20;

// The order here, in line_of and in record_columns() must be the same: a column moved in one of
// them alone would put values under the wrong name without any error.
std::vector<std::string> fields_of(const record_line& r) {
  return {r.file,        r.type,    r.ident,         r.name,    r.frequency, r.latitude,
          r.longitude,   r.country, r.region,        r.airport, r.runway,    r.source_format,
          r.source_file, r.line,    r.source_header, r.date};
}

// Needs at least column_count fields, which parse_record checks first, and moves the texts out of
// f.
record_line line_of(std::vector<std::string>& f) {
  record_line r;
  std::string* to[column_count] = {&r.file,        &r.type,     &r.ident,         &r.name,
                                   &r.frequency,   &r.latitude, &r.longitude,     &r.country,
                                   &r.region,      &r.airport,  &r.runway,        &r.source_format,
                                   &r.source_file, &r.line,     &r.source_header, &r.date};
  for (std::size_t i = 0; i < column_count; ++i) *to[i] = std::move(f[i]);
  return r;
}

// Matches capitals exactly: "vor" gives passed_over, which line_fault refuses.
row_kind kind_of(const std::string& type) {
  return type == "VOR"   ? row_kind::vor
         : type == "NDB" ? row_kind::ndb
         : type == "ILS" ? row_kind::ils
                         : row_kind::passed_over;
}

// Why a line's values cannot be a recorded station, or empty.
std::string line_fault(const record_line& r) {
  if (r.file.empty()) return "no file name";
  // The name of two files in the scenery folder, never a path elsewhere.
  if (!usable_base_name(r.file)) return "file \"" + r.file + "\" is no name of a scenery file";
  if (kind_of(r.type) == row_kind::passed_over)
    return "type \"" + r.type + "\" is none of VOR, NDB, ILS";
  if (r.ident.empty()) return "no ident";
  double v = 0;
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused as
  // well. The limits themselves, -90 and 90, are accepted.
  if (!whole_real(r.latitude, v) || !(v >= -90 && v <= 90))
    return "latitude \"" + r.latitude + "\" is no latitude";
  if (!whole_real(r.longitude, v) || !(v >= -180 && v <= 180))
    return "longitude \"" + r.longitude + "\" is no longitude";
  return {};
}

}  // namespace

const std::vector<std::string>& record_columns() {
  static const std::vector<std::string> names = {
      "file",        "type",    "ident",         "name",    "frequency", "latitude",
      "longitude",   "country", "region",        "airport", "runway",    "source_format",
      "source_file", "line",    "source_header", "date"};
  return names;
}

station_identity identity_of(const record_line& r) {
  station_identity w;
  w.kind = kind_of(r.type);
  w.ident = r.ident;
  // Airport and runway tell only ILS stations apart; for a VOR or NDB they stay empty even if the
  // record has them.
  if (w.kind == row_kind::ils) w.airport = r.airport, w.runway = r.runway;
  // The longitude is not read when the latitude fails, so the position counts only where placed is
  // true.
  w.placed = whole_real(r.latitude, w.latitude) && whole_real(r.longitude, w.longitude);
  return w;
}

std::size_t import_record::find(const station_identity& who, const std::vector<bool>& taken) const {
  // Although const, this may rebuild index_, as find_file may rebuild files_; calls from several
  // threads need a lock of their own.
  fresh_index();
  return index_.find(who, taken);
}

std::size_t import_record::find_file(const std::string& file) const {
  fresh_files();
  const auto it = files_.find(lower_ascii(file));
  return it == files_.end() ? no_station : it->second;
}

void import_record::put(const record_line& line) {
  const std::size_t i = find_file(line.file);
  if (i == no_station) {
    // find_file has just made files_ fresh, so one entry keeps it right; the size before push_back
    // is the new line's position.
    files_[lower_ascii(line.file)] = lines_.size();
    lines_.push_back(line);
    // A stale index is left alone, since its rebuild will take in this line with the others.
    if (!index_stale_) index_.add(identity_of(line));
    return;
  }
  // The file's place stays; who the station is may have moved.
  lines_[i] = line;
  // files_ stays valid because the position and the name in small letters are unchanged. The index
  // is only marked here, so a run of replacements costs one rebuild at the next find().
  index_stale_ = true;
}

bool import_record::remove(const std::string& file) { return remove_all({file}) > 0; }

std::size_t import_record::remove_all(const std::vector<std::string>& files) {
  std::unordered_map<std::string, bool> gone;
  for (const std::string& f : files) gone[lower_ascii(f)] = true;
  const std::size_t before = lines_.size();
  std::deque<record_line> kept;
  for (record_line& r : lines_)
    if (gone.count(lower_ascii(r.file)) == 0) kept.push_back(std::move(r));
  lines_ = std::move(kept);
  index_stale_ = files_stale_ = true;
  return before - lines_.size();
}

void import_record::fresh_files() const {
  if (!files_stale_) return;
  files_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) files_[lower_ascii(lines_[i].file)] = i;
  files_stale_ = false;
}

void import_record::fresh_index() const {
  if (!index_stale_) return;
  index_ = identity_index();
  // add() is given no position, so the stations must go in in the order of lines_ for the result
  // of find() to be a line's position.
  for (const record_line& r : lines_) index_.add(identity_of(r));
  index_stale_ = false;
}

std::string import_record::bytes() const {
  // The header is written even for an empty record, because parse_record refuses bytes without
  // one.
  std::string text = csv_line(record_columns());
  for (const record_line& r : lines_) text += csv_line(fields_of(r));
  return text;
}

bool parse_record(const std::string& bytes, const std::string& path, import_record& out,
                  std::string& message) {
  out = import_record();
  const bool bom = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  strict_csv in(std::string_view(bytes).substr(bom ? 3 : 0));
  std::vector<std::string> fields;
  std::size_t line = 0;
  std::string why;
  // Each failure empties out, so a caller never gets the lines read before the faulty one.
  const auto fail = [&](const std::string& text) {
    message = path + ":" + std::to_string(line) + ": " + text;
    out = import_record();
    return false;
  };
  if (!in.next(fields, line, why)) {
    line = 1;
    return fail("no header line");
  }
  if (!why.empty()) return fail(why);
  if (fields != record_columns()) return fail("the header line is not the record's");
  std::vector<record_line> lines;
  while (in.next(fields, line, why)) {
    if (!why.empty()) return fail(why);
    // Tested before the count of fields, which would otherwise report it as 1 field where the
    // header has 16.
    if (fields.size() == 1 && fields[0].empty()) return fail("a blank line");
    if (fields.size() != column_count)
      return fail(std::to_string(fields.size()) + " fields where the header has " +
                  std::to_string(column_count));
    record_line r = line_of(fields);
    if (const std::string fault = line_fault(r); !fault.empty()) return fail(fault);
    // put() would silently replace the earlier line. The search ignores letter case, so "Abc" and
    // "abc" are the same file here.
    if (out.find_file(r.file) != no_station) return fail("file " + r.file + " recorded twice");
    out.put(r);
  }
  return true;
}

bool read_record(const std::string& path, import_record& out, std::string& message) {
  out = import_record();
  std::error_code ec;
  // Looks at the link itself: a link whose target is missing is not taken for an absent record,
  // but goes on to the open and its error.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return true;
  os_file in = os_file::open_read(path);
  if (!in.is_open()) {
    message = path + ": cannot be read";
    return false;
  }
  std::string bytes;
  const int rest = in.read_rest(bytes, largest_record);
  if (rest != 0) {
    message = path + (rest < 0 ? ": a read failed" : ": larger than a record of every station");
    return false;
  }
  return parse_record(bytes, path, out, message);
}

bool write_record(const std::string& path, const import_record& record, std::string& message) {
  if (replace_file(path, record.bytes(), message)) return true;
  message = path + ": " + message;
  return false;
}
