// The two forms of the report: readable text in the words of the log, and
// JSON for scripts. Both are written as the files are read: JSON file by
// file, the readable table once its column widths are known.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "inspect/area.h"
#include "inspect/report.h"

// Where the report's text goes, piece by piece.
using report_sink = std::function<void(const std::string&)>;

// The folder of folder mode: its path as shown, and why it cannot be listed
// (empty when it was).
struct folder_state {
  std::string path;
  std::string error;
};

// {"files": [...], "folder": {...}, "area": {...}}; "folder" and "area" only
// in folder mode. One object per file, written as it comes.
class json_writer {
 public:
  explicit json_writer(report_sink out) : out_(std::move(out)) {}
  void file(const file_report& r);
  void finish(const folder_state* folder, const area_state* area);

 private:
  report_sink out_;
  bool any_ = false;
};

// One block for a single file, else a table; then the folder's and the
// area's state in folder mode. utf8: whether it is written in UTF-8. The table's
// rows are kept in compact blocks of text until the last file is in.
class text_writer {
 public:
  text_writer(std::size_t count, bool utf8, report_sink out);
  void file(const file_report& r);
  void finish(const folder_state* folder, const area_state* area);

 private:
  std::size_t count_;
  bool utf8_;
  report_sink out_;
  std::vector<std::string> rows_;  // cells separated by '\x1F', rows by '\n'
  std::vector<std::size_t> width_;
  std::string problems_;  // the "Problems:" section, as it will be written
};

// What the file switches off, "VOR/ILS" or "NDB"; empty when it cannot say.
std::string switched_off_kind(const file_report& r);

// The NavAid's frequency as the report shows it: "113.6 MHz", "338 kHz".
std::string frequency_text(const navaid_values& n);
