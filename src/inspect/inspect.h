// korvelix-inspect: reads back the NavAid files that korvelix writes, and
// the registration of their area in scenery.cfg. It changes no file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs with the arguments after the program name; returns the exit status:
// 0 every file is a valid NavAid update file, 1 one is not, or a file or
// folder cannot be read, 2 a usage error or a report that cannot be
// written. utf8: whether the readable report is written in UTF-8 (the
// locale's choice on Linux), else in the files' Windows-1252.
// The readable report goes to write_text and the JSON (UTF-8) to write_json
// when given (the console writers of Windows), else to out; help and version
// always go to out.
int run_inspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8, void (*write_text)(const std::string&) = nullptr,
                void (*write_json)(const std::string&) = nullptr);
