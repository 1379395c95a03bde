// The console dialogue of a run: the questions, the summary with its
// confirmation, the scenery file name and the log of what the file changes.
#pragma once

#include <cstdint>
#include <string>

#include "navaid.h"

// Asks for one NavAid into e, shows it back, asks for confirmation (a
// refusal ends the run with status 1), takes the file name into e.fname
// (base name + ".bgl") and takes the folder's lock for the writes that
// follow. Fields a run does not ask for keep their initial values. Input
// that ends before an answer ends the run with status 1.
void get_data(navaid_entry& e);

// The questions: fills e up to the code, or up to the de-activation answer.
void ask_entries(navaid_entry& e);

// The summary and confirmation, then the file name. Returns the base name.
std::string confirm_entries(navaid_entry& e);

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
