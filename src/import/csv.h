// CSV read strictly and written plainly (RFC 4180): fields separated by
// commas, a field that holds a comma, a quote or a line end is quoted with
// "" for a quote; lines end in CR LF or LF. Bytes are kept as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reads one line (record) after another; a quoted field may hold line ends.
class strict_csv {
 public:
  explicit strict_csv(std::string_view text) : text_(text) {}

  // The next record, with the line it starts on; false at the end of the
  // text, or with why when the record breaks the rules (a quote in an
  // unquoted field, text after a closing quote, a quote never closed, a CR
  // not followed by LF).
  bool next(std::vector<std::string>& fields, std::size_t& line, std::string& why);

 private:
  std::string_view text_;
  std::size_t pos_ = 0, line_ = 1;
};

// The field as a CSV line holds it, quoted where it must be.
std::string csv_field(const std::string& text);

// The fields as one CSV line, ended by CR LF.
std::string csv_line(const std::vector<std::string>& fields);
