// Arbitrary bytes as an input of korvelix-import, read by each of its three
// readers (the first byte puts a header of one format in front, or none;
// gzip data is unpacked): the readers end, damaged rows carry their line,
// every station is mapped, and answers that the importer takes as the
// dialogue's are taken by the dialogue's own questions as they stand (a
// mismatch would read past them and end the process at the end of the
// input).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "encodings/derive.h"
#include "import/mapping.h"
#include "import/read_as_run.h"
#include "import/station.h"

namespace {

const char* const headers[] = {
    "",
    ("\"id\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\",\"longitude_deg\","
     "\"elevation_ft\",\"iso_country\",\"slaved_variation_deg\",\"magnetic_variation_deg\","
     "\"power\",\"associated_airport\"\n"),
    "I\n810 Version\n\n",
    ("type,ident,name,latitude,longitude,frequency,range_nm,magvar,altitude_m,localizer,"
     "glideslope,code,deactivate,file\n"),
    "I\n1200 Version\n\n",
    "\r\n810 Version\n\n",  // FlightGear's empty first line
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text =
      headers[data[0] % 6] + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n';

  run_reading r = read_as_run(text, 0, {}, "fuzz");
  if (!r.readable) {
    FUZZ_CHECK(!r.message.empty(), escaped(text.substr(0, 80)));
    return 0;
  }
  for (const damaged_row& d : r.in.damaged)
    FUZZ_CHECK(d.line >= 1 && d.line <= lines && !d.reason.empty(), d.reason);
  std::size_t last = 0;
  for (const station& s : r.rows) {
    FUZZ_CHECK(s.line >= 1 && s.line <= lines, std::to_string(s.line));
    FUZZ_CHECK(s.line > last || r.in.format == input_format::earth_nav, std::to_string(s.line));
    last = s.line;
  }

  for (mapped_station& m : r.mapped) {
    if (m.row == nullptr) continue;
    m.answers.push_back(m.base);
    // A made name always passes the dialogue's file name rules.
    if (m.row->file_name.empty())
      FUZZ_CHECK(!m.base.empty() && m.base.size() <= 35 &&
                     m.base.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") ==
                         std::string::npos,
                 m.base);
    if (m.refused.empty()) m.refused = dialogue_refusal(m.answers);
    if (!m.refused.empty()) continue;
    const navaid_entry e = entry_from_answers(m.answers);
    FUZZ_CHECK(e.navtyp >= 1 && e.navtyp <= 3, escaped(m.answers[0]));
    fs_values f;
    derive_fs_values(e, f);
  }
  return 0;
}
