#include "scenery/scenery_path.h"

#include <cstring>
#include <string>

#include "case_path.h"

void form_path(const char name[], char (&path)[path_size]) {
  std::size_t n = 0;
  for (const char* p = scenery_prefix; *p != '\0' && n + 1 < path_size; ++p) path[n++] = *p;
  for (const char* p = name; *p != '\0' && n + 1 < path_size; ++p) path[n++] = *p;
  path[n] = '\0';
  // Folders and files that exist in another letter case are the ones meant;
  // the names differ in case only, so the path keeps its length.
  const std::string found = case_path(path);
  if (found.size() < path_size) std::memcpy(path, found.c_str(), found.size() + 1);
}

std::string log_path(const std::string& bgl) {
  const std::string base = bgl.substr(0, bgl.size() >= 4 ? bgl.size() - 4 : 0);
  // The log may exist in another letter case than the scenery file.
  return case_path(base + ".log");
}
