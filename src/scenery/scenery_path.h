// Where the files of a run lie: the scenery folder inside the simulator's
// scenedb folder, relative to the working directory.
#pragma once

#include <cstddef>
#include <string>

// The one place where the platform shows: the simulator's own platform
// separates folders with a backslash.
#ifdef _WIN32
inline constexpr char scenery_prefix[] = ".\\scenedb\\scenery\\";
#else
inline constexpr char scenery_prefix[] = "./scenedb/scenery/";
#endif

inline constexpr std::size_t path_size = 60;

// path = scenery_prefix + name, each part in the letter case in which it
// exists (case_path). The dialogue keeps names short enough to fit; a longer
// one is cut rather than overrunning the buffer.
void form_path(const char name[], char (&path)[path_size]);

// The log beside the scenery file: the path with ".log" for its ".bgl".
std::string log_path(const std::string& bgl);
