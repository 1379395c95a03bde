// korvelix-import: the scenery files of many NavAids at once, from public
// navaid data or a station CSV, each file what korvelix writes for the
// same answers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs with the arguments after the program name, in the simulator's folder;
// returns the exit status: 0 every selected station written, 1 one was
// refused or a write failed, 2 a usage error or an input that cannot be
// read. Texts are Windows-1252; write_text takes what goes to standard
// output. progress: show the count while writing (a terminal).
int run_import(const std::vector<std::string>& args, void (*write_text)(const std::string&),
               std::ostream& err, bool progress);
