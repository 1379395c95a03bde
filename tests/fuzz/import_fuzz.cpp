// Arbitrary bytes as an input of korvelix-import, read by each of its three
// readers (the first byte puts a header of one format in front, or none,
// and says whether texts for a person are UTF-8; gzip data is unpacked):
// the readers end, damaged rows carry their line, every station is mapped,
// and answers that the importer takes as the dialogue's are taken by the
// dialogue's own questions as they stand (a mismatch would read past them
// and end the process at the end of the input). Then the whole run in each
// output mode: --json parses, and the --list table and stderr hold no
// control character but the line end (in UTF-8 when they are UTF-8).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "encodings/cp1252.h"
#include "encodings/derive.h"
#include "import/import.h"
#include "import/mapping.h"
#include "import/read_as_run.h"
#include "import/station.h"
#include "shown.h"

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

// What a run wrote to standard output.
std::string output;
void take(const std::string& text) { output += text; }
bool never_failed() { return false; }

// The input where the run reads it: a file of this process's own.
const std::string& input_path() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/korvelix-import-fuzz-" +
           std::to_string(getpid()) + ".in";
  }();
  static const bool removed_at_exit = std::atexit([] { std::remove(input_path().c_str()); }) == 0;
  static_cast<void>(removed_at_exit);
  return path;
}

// Whether text holds no control character but LF: in UTF-8 every character
// is checked, else every byte as Windows-1252.
bool shown_safely(const std::string& text, bool utf8) {
  if (utf8 && !valid_utf8(text)) return false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    std::size_t n = 1;
    if (utf8)
      n = utf8_at(text, i, c);
    else
      c = cp1252_to_unicode(static_cast<unsigned char>(text[i]));
    if (c != U'\n' && is_shown_control(c)) return false;
    i += n;
  }
  return true;
}

// The whole run on the input in each mode that writes no file.
void run_each_output(const std::string& text, bool utf8) {
  {
    std::ofstream file(input_path(), std::ios::binary | std::ios::trunc);
    file << text;
  }
  import_output out;
  out.text = out.json = out.answers = take;
  out.failed = never_failed;
  out.shown.utf8 = utf8;
  for (const char* mode : {"--json", "--list", "--answers"}) {
    output.clear();
    std::ostringstream err;
    const int status = run_import({mode, "--all", input_path()}, out, err);
    FUZZ_CHECK(status >= 0 && status <= 2, mode + std::to_string(status));
    FUZZ_CHECK(shown_safely(err.str(), utf8), escaped(err.str().substr(0, 400)));
    if (status == 2) continue;  // the input is none of the formats
    if (mode[2] == 'j') {
      FUZZ_CHECK(nlohmann::json::accept(output), escaped(output.substr(0, 400)));
      const nlohmann::json doc = nlohmann::json::parse(output);
      FUZZ_CHECK(doc["stations"].is_array() && doc["damaged"].is_array(), output.substr(0, 400));
    } else if (mode[2] == 'l') {
      FUZZ_CHECK(shown_safely(output, utf8), escaped(output.substr(0, 400)));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text =
      headers[data[0] % 6] + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Lines end in LF, CR LF or (in a CSV) a CR alone.
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));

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
    // A made name always passes the dialogue's file name rules ("~2" tells
    // apart two names that would be one).
    if (m.row->file_name.empty())
      FUZZ_CHECK(!m.base.empty() && m.base.size() <= 35 &&
                     m.base.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_~") ==
                         std::string::npos,
                 m.base);
    if (m.refused.empty()) m.refused = dialogue_refusal(m.answers);
    if (!m.refused.empty()) continue;
    const navaid_entry e = entry_from_answers(m.answers);
    FUZZ_CHECK(e.navtyp >= 1 && e.navtyp <= 3, escaped(m.answers[0]));
    fs_values f;
    derive_fs_values(e, f);
  }
  run_each_output(text, data[0] / 6 % 2 == 1);
  return 0;
}
