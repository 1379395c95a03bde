// korvelix-inspect: reads back the NavAid files that korvelix writes, and
// the registration of their area in scenery.cfg. It changes no file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs with the arguments after the program name; returns the exit status:
// 0 every file is a valid NavAid update file, 1 one is not, or a file or
// folder cannot be read, 2 a usage error or a report that cannot be
// written. utf8: whether out is a terminal that takes UTF-8.
// The readable report goes to write_text when given (the console writer of
// Windows), else to out; help, version and JSON always go to out.
int run_inspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8, void (*write_text)(const std::string&) = nullptr);
