/*
 * Bounds the list of damaged rows, only counting those beyond damaged_listed, and tests words for
 * digits.
 */
#include "import/reader_parts.h"

#include <algorithm>

#include "dialogue/numbers.h"

const char long_line_reason[] = "a line longer than 64 KiB";

void note_damaged(input_rows& out, damaged_row&& d) {
  if (out.damaged.size() < damaged_listed)
    out.damaged.push_back(std::move(d));
  else
    ++out.damaged_unlisted;
}

bool all_digits(std::string_view w) {
  // all_of alone would accept an empty word.
  return !w.empty() && std::all_of(w.begin(), w.end(), is_digit);
}
