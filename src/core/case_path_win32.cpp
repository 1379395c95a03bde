// Windows finds names in any letter case itself, and separates folders with
// a backslash.
#include "case_path.h"
#include "scenery/scenery_path.h"

std::string case_path(const std::string& path) { return path; }

const char path_separator = '\\';
const char scenery_prefix[] = ".\\scenedb\\scenery\\";
