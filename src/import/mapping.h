// From a station of an input file to the answers a user would type at
// korvelix's prompts, and from those answers to the entry the dialogue
// fills. The table of conversions is in mapping.cpp, one function a column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/station.h"
#include "navaid.h"

// Values given for the whole run; empty when not given.
struct run_values {
  std::string range;   // nm, for every station
  std::string magvar;  // as typed at the prompt, for every ILS of a data set
  // The day the magnetic model is taken at, and its decimal year; a run
  // sets them from --date or today.
  std::string date = "2026-01-01";
  double year = 2026.0;
};

// A station ready to be written, or the reason it is not.
struct mapped_station {
  const station* row = nullptr;
  std::string refused;               // empty when the dialogue takes every answer
  std::vector<std::string> answers;  // one per prompt, Windows-1252, as korvelix reads them
  navaid_entry entry;                // as the dialogue fills it from the answers
  std::string base;                  // file name without extension
  // Where the MagVar came from: "declared", "magnetic course", "model 2025
  // at YYYY-MM-DD" or "given"; empty for an NDB or a station refused first.
  std::string magvar_source;
};

// The answers of one station. Fills m.answers, and m.refused when a value
// cannot be mapped (no frequency, a variation that is no number, ...) or
// the dialogue would refuse an answer. The file name answer is left out:
// it is added once the names of the run are known.
void map_station(const station& s, const run_values& v, mapped_station& m);

// Why the dialogue would not take these answers as given (each answer at
// its own prompt, every prompt answered once), or empty when it would. The
// last answer is the file name.
std::string dialogue_refusal(const std::vector<std::string>& answers);

// The entry the dialogue fills from answers that it takes as given, with
// fname the file name answer + ".bgl".
navaid_entry entry_from_answers(const std::vector<std::string>& answers);

// A real as korvelix reads it, the whole word a number.
bool whole_real(const std::string& word, double& value);

// Position answers: degrees (with "-" for south or west, "-0" below one
// degree), minutes, seconds; false when x is no number or out of range.
bool position_answers(const std::string& x, bool longitude, std::string& degrees,
                      std::string& minutes, std::string& seconds, std::string& why);

// Great-circle distance in km between two positions in decimal degrees.
double distance_km(double lat1, double lon1, double lat2, double lon2);
