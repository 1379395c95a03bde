// What the importer takes from korvelix's code, declared as korvelix's own
// headers declare it: the bytes of a scenery file and of its log, the
// careful file writes and the registration of the area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "navaid.h"

// The 266 bytes of the scenery file of e.
std::string scenery_file_bytes(const navaid_entry& e, const fs_values& f);

// The bytes of the log of e.
std::string log_text(const navaid_entry& e);

// target + ".korvelix-new".
std::string temp_name(const std::string& target);
// Removes a temporary file left by an earlier run, never through a link.
void clear_temp(const std::string& target);
// Nothing stands at target, a link, or a regular file that may be written.
bool may_replace(const std::string& target);
// Writes bytes to the temporary file of target; with flush, to the disk.
// False on failure, the temporary file then removed.
bool stage_file(const std::string& target, std::string_view bytes, bool flush);
// Flushes staged temporary files to the disk.
bool flush_files(const std::vector<std::string>& temps);
// Renames the temporary file of target over target.
bool place_file(const std::string& target);
// Flushes the folder that holds path_in_folder.
bool flush_folder(const std::string& path_in_folder);

// Registers the area "Navigational Updates" in scenery.cfg as korvelix does,
// printing nothing: nullptr on success (added: whether a block was
// appended), else the message of the failure.
const char* register_area(bool& added);
