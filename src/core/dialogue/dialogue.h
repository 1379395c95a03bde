// The texts of the dialogue that korvelix shows and korvelix-import lists:
// the summary of the entries, the positions, the file names it takes and the
// log of what the scenery file changes. The questions are in questions.h.
#pragma once

#include <cstdint>
#include <string>

#include "navaid.h"

// The line of asterisks above the summary and below the confirmation.
inline constexpr char summary_stars[] = "*********************************";

// The summary of the entries shown before the confirmation, from the two
// line ends after the last answer to the empty line before the question.
std::string summary_text(const navaid_entry& e);

// Whether the dialogue takes name as the base name of the files: at most 35
// printable ASCII characters, not blank, none that Windows keeps for paths,
// and no device name (CON, NUL, COM1, CONOUT$, ...) before the first dot.
bool usable_base_name(const std::string& name);

// The log of what the scenery file e.fname changes, its lines ending in
// CR LF. The scenery file's writer puts it beside the file.
std::string log_text(const navaid_entry& e);

// "VOR", "ILS" or "NDB".
const char* type_name(const navaid_entry& e);

// "N 50\xB0, 2', 30\"" style position texts, shared by summary and log: the
// hemisphere letter carries the sign, the numbers are absolute.
std::string latitude_text(const navaid_entry& e);
std::string longitude_text(const navaid_entry& e);
