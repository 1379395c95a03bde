/*
 * Replaces by renaming: POSIX rename takes the place of an existing file unasked, while
 * MoveFileExA needs a flag.
 */
#include "config/replace_file.h"

#ifdef _WIN32
#include <windows.h>

bool replace_file(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

#else
#include <cstdio>

bool replace_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

#endif
