/*
 * Joins the scenery folder and a file name in a fixed buffer, cutting what does not fit and
 * keeping the last byte for the null.
 */
#include "scenery/scenery_path.h"

#include <cstring>

void form_path(const char name[], char (&pfad)[pfad_size]) {
  std::size_t n = 0;
  for (const char* p = scenery_prefix; *p != '\0' && n + 1 < pfad_size; ++p) pfad[n++] = *p;
  for (const char* p = name; *p != '\0' && n + 1 < pfad_size; ++p) pfad[n++] = *p;
  pfad[n] = '\0';
}
