// What the readers of the input formats share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "import/input_source.h"
#include "import/station.h"
#include "text.h"  // trimmed: the blanks, tabs and CRs around a field

// A byte-order mark, as spreadsheet programs write it.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Why a line too long to hold is a damaged row.
extern const char long_line_reason[];

// Whether w is one or more decimal digits and nothing else.
bool all_digits(std::string_view w);

// The rows of an X-Plane or FlightGear navaid file of this version ("810",
// "1100", "1150", "1200") from its third line on; false when src fails.
bool read_nav(byte_source& src, const std::string& version, std::size_t file, input_rows& out,
              const row_taker& take);
