// Arbitrary bytes as a scenery file, and as scenery.cfg: the inspector always
// gives a verdict, both reports are written, the JSON parses, the readable
// report holds no control character from the bytes, and a file it calls
// valid has the layout's length and says what it does.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "check.h"
#include "inspect/area.h"
#include "inspect/output.h"
#include "inspect/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  file_report r = decode_scenery(bytes);
  r.file = "fuzz.bgl";
  FUZZ_CHECK(r.readable, escaped(bytes.substr(0, 64)));
  FUZZ_CHECK(r.valid() == r.problems.empty(), escaped(bytes.substr(0, 64)));
  for (const problem& p : r.problems)
    FUZZ_CHECK(p.offset >= 0 && p.offset <= 266 && !p.text.empty(), p.text);
  if (r.valid()) {
    FUZZ_CHECK(size == 266, std::to_string(size));
    FUZZ_CHECK(r.switches_off && r.exclusion, "a valid file without its exclusion");
    FUZZ_CHECK(r.deactivation != r.navaid.has_value(),
               "a valid file that neither places nor only "
               "switches off");
  }

  std::stringbuf cfg(bytes);
  text_reader reader;
  open_text(reader, cfg);
  const area_state area = area_from_lines(reader);
  FUZZ_CHECK(!area.highest_layer() || (area.registered && area.layer),
             "first priority unregistered");

  // The writers as the program drives them in the folder's mode.
  const folder_state folder{"scenedb/scenery", ""};
  std::string text;
  text_writer tw(1, size % 2 == 1, [&text](const std::string& s) { text += s; });
  tw.file(r);
  tw.finish(&folder, &area);
  FUZZ_CHECK(text.rfind("File fuzz.bgl: ", 0) == 0, escaped(text.substr(0, 80)));
  // Whatever the bytes, no control character of them reaches the terminal:
  // none but the report's own line ends, and no C1 control in its UTF-8.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = size % 2 == 1 && c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    FUZZ_CHECK((c >= 0x20 && c != 0x7F && !c1) || c == '\n', escaped(text.substr(i, 40)));
  }
  std::string json;
  json_writer jw([&json](const std::string& s) { json += s; });
  jw.file(r);
  jw.finish(&folder, &area);
  const auto j = nlohmann::json::parse(json, nullptr, false);
  FUZZ_CHECK(!j.is_discarded(), escaped(json.substr(0, 200)));
  FUZZ_CHECK(j["files"][0]["valid"].get<bool>() == r.valid(), json.substr(0, 200));
  FUZZ_CHECK(j["files"][0]["problems"].size() == r.problems.size(), json.substr(0, 200));
  return 0;
}
