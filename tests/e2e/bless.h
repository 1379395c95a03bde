// KORVELIX_BLESS=1: the results of the cases run become their expected files,
// to be reviewed as a diff. A result is written where the expected file comes
// from: into a base when every case that takes the file from that base ran
// and gave the same bytes, else into the case's own folder. Scenery files
// are written in the commented hex form. Cases marked handwritten are never
// written.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/case_def.h"

bool blessing();

// What a case gave, by the keys of case_def::files: bytes, or nullopt for a
// file that it expected and the run did not leave.
using results = std::map<std::string, std::optional<std::string>>;

void bless_record(const case_def& c, const results& got);

// Writes the recorded results; all is every case, for the users of each base
// file. Returns one line per file written or removed, and the problems that
// bless cannot settle (prefixed "cannot bless").
std::vector<std::string> bless_apply(const std::vector<case_def>& all);
