/*
 * Splits a text into CSV records in one forward pass and turns fields back into CSV lines. The
 * reader keeps only a position and a line counter between calls, so each call goes on where the
 * last one stopped, after a broken record too. A true return may still mean a broken record: the
 * caller must look at why before it uses the fields.
 */
#include "import/csv.h"

namespace {

// The line end at text[i], 0 when there is none there, 1 for LF, 2 for CR LF.
std::size_t line_end(std::string_view text, std::size_t i) {
  if (text[i] == '\n') return 1;
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 0;
}

}  // namespace

bool strict_csv::next(std::vector<std::string>& fields, std::size_t& line, std::string& why) {
  fields.clear();
  why.clear();
  if (pos_ >= text_.size()) return false;
  line = line_;
  std::string field;
  for (;;) {
    if (pos_ < text_.size() && text_[pos_] == '"') {
      for (++pos_;; ++pos_) {
        if (pos_ >= text_.size()) {
          why = "a quoted field is not closed";
          return true;
        }
        const char c = text_[pos_];
        // A quote ends the field unless another follows it; of such a pair one is skipped and one
        // kept, so "a""b" reads as a"b.
        if (c == '"' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '"')) break;
        if (c == '"') ++pos_;
        if (c == '\n') ++line_;
        field += c;
      }
      ++pos_;
    } else {
      while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' &&
             text_[pos_] != '\r' && text_[pos_] != '"')
        field += text_[pos_++];
    }
    // The text may end without a line end. After a last comma the loop comes round once more, so
    // "a," gives two fields, the second empty.
    if (pos_ >= text_.size()) break;
    if (text_[pos_] == ',') {
      fields.push_back(std::move(field));
      field.clear();
      ++pos_;
      continue;
    }
    const std::size_t end = line_end(text_, pos_);
    if (end == 0) {
      why = text_[pos_] == '"'    ? "a quote inside a field that is not quoted"
            : text_[pos_] == '\r' ? "a CR not followed by LF"
                                  : "text after the closing quote of a field";
      // The rest of the line is passed over.
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      if (pos_ < text_.size()) ++pos_, ++line_;
      return true;
    }
    pos_ += end;
    ++line_;
    break;
  }
  fields.push_back(std::move(field));
  return true;
}

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string q = "\"";
  for (const char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i)
    line += (i == 0 ? "" : ",") + csv_field(fields[i]);
  return line + "\r\n";
}
