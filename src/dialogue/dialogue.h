// The console dialogue of a run: the questions, the summary with its
// confirmation, the scenery file name and the log of what the file changes.
#pragma once

#include <cstdint>
#include <string>

#include "navaid.h"

// Asks for one NavAid, shows it back, asks for confirmation (a refusal ends
// the run with status 1), takes the file name into fname (base name + ".bgl")
// and takes the folder's lock for the writes that follow. The parameters are the fields of
// one navaid_entry, in its order; fields a run does not ask for get the
// initial values of navaid_entry. Input that ends before an answer ends the
// run with status 1.
void get_data(std::int16_t& navtyp, double& freq, std::int16_t& range, double& magvar,
              std::int16_t& alt, char (&fsid)[7], char (&fsname)[26], std::int16_t& code,
              std::int16_t& g0glat, std::int16_t& g0mlat, std::int16_t& g0slat,
              std::int16_t& g0glon, std::int16_t& g0mlon, std::int16_t& g0slon, std::int16_t& locg,
              std::int16_t& locm, std::int16_t& locs, char (&fname)[40], double& glangle,
              char (&el)[2], bool& eliminate);

// The questions: fills e up to the code, or up to the de-activation answer.
void ask_entries(navaid_entry& e);

// The summary and confirmation (its answer goes to e.el), then the file
// name. Returns the base name.
std::string confirm_entries(navaid_entry& e);

// The log of what the scenery file e.fname changes, its lines ending in
// CR LF. The scenery file's writer puts it beside the file.
std::string log_text(const navaid_entry& e);

// "VOR", "ILS" or "NDB".
const char* type_name(const navaid_entry& e);

// "N 50\xB0, 2', 30\"" style position texts, shared by summary and log: the
// hemisphere letter carries the sign, the numbers are absolute.
std::string latitude_text(const navaid_entry& e);
std::string longitude_text(const navaid_entry& e);
