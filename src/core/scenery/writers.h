// The scenery file: its three sections in their order, header (offsets
// 0..175), NavAid section (176..245) and exclusion section (246..265), each
// written by its writer from the entry and its simulator values.
#pragma once

#include <ostream>
#include <string>

#include "navaid.h"

void make_header(std::ostream& out, const navaid_entry& e, const fs_values& f);
void make_body(std::ostream& out, const navaid_entry& e, const fs_values& f);
void make_exclusion(std::ostream& out, const navaid_entry& e, const fs_values& f);

// The 266 bytes of the scenery file, the three sections in their order.
std::string scenery_file_bytes(const navaid_entry& e, const fs_values& f);

// Writes the run's two files, scenedb/scenery/ + e.fname and its log, the
// text log, and puts them in place together only when both are whole: the
// earlier files of that name stay as they were until then. Flushed to the
// disk before it returns. nullptr, or what failed ("Cannot write output
// file").
const char* write_scenery_file(const navaid_entry& e, const fs_values& f, const std::string& log);
