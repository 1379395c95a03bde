// The two forms of the report: readable text in the words of the log, and
// JSON for scripts.
#pragma once

#include <string>
#include <vector>

#include "inspect/area.h"
#include "inspect/report.h"

// One block per file, or a table when there are several; then the area's
// state when area is given (folder mode). utf8: the console rule's choice.
std::string text_report(const std::vector<file_report>& files, const area_state* area, bool utf8);

// {"files": [...], "area": {...}}, "area" only when area is given.
std::string json_report(const std::vector<file_report>& files, const area_state* area);

// What the file switches off, "VOR/ILS" or "NDB"; empty when it cannot say.
std::string switched_off_kind(const file_report& r);
