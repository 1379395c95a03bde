// Where the files of a run lie: the scenery folder inside the simulator's
// scenedb folder, relative to the working directory.
#pragma once

#include <cstddef>
#include <string>

// The scenery folder with the platform's separator, "./scenedb/scenery/" or
// ".\\scenedb\\scenery\\" (defined in the case_path halves).
extern const char scenery_prefix[];

inline constexpr std::size_t path_size = 60;

// path = scenery_prefix + name, each part in the letter case in which it
// exists (case_path). The dialogue keeps names short enough to fit; a longer
// one is cut rather than overrunning the buffer.
void form_path(const char name[], char (&path)[path_size]);

// The log beside the scenery file: the path with ".log" for its ".bgl".
std::string log_path(const std::string& bgl);
