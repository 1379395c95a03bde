// Files replaced the careful way: written under one fixed temporary name
// beside the target, flushed to the disk, then renamed over it. At every
// moment the target is the old file or the whole new one, and a run that is
// killed leaves at most that one temporary file, which the next run clears.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// target + ".korvelix-new".
std::string temp_name(const std::string& target);

// Removes a temporary file of target left by a killed run; a link there goes
// itself, never what it names.
void clear_temp(const std::string& target);

// Writes bytes to target's temporary file and, with flush, to the disk.
// False on failure, and the temporary file is then gone.
bool stage_file(const std::string& target, std::string_view bytes, bool flush = true);

// Flushes files staged without flush, all together. False when any fails.
bool flush_files(const std::vector<std::string>& targets);

// Puts target's temporary file in place of target. False on failure: the
// temporary file is then still there.
bool place_file(const std::string& target);

// Flushes the folder holding target after place_file, so that the rename
// survives a power loss.
bool flush_folder(const std::string& target);

// A whole file written the careful way: staged beside target, flushed,
// renamed over it, its folder flushed. False with why in message ("may not
// be replaced", "cannot be written", ...), and target is then as it was
// unless only the folder's flush failed.
bool replace_file(const std::string& target, std::string_view bytes, std::string& message);
