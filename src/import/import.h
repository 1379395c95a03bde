// korvelix-import: the scenery files of many NavAids at once, from public
// navaid data or a station CSV, each file what korvelix writes for the
// same answers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "import/person_text.h"

// Where the output of a run goes, each a writer of standard output.
struct import_output {
  void (*text)(const std::string&) = nullptr;     // for a person, in shown's characters
  void (*json)(const std::string&) = nullptr;     // --json: UTF-8
  void (*answers)(const std::string&) = nullptr;  // --answers: the bytes korvelix reads
  bool (*failed)() = nullptr;                     // whether a write of them has failed
  person_text shown;                              // how texts reach a person, stderr too
  bool progress = false;                          // the count while writing (a terminal)
};

// Runs with the arguments after the program name, in the simulator's folder;
// returns the exit status: 0 every selected station written, 1 one was
// refused or a write failed, 2 a usage error, an input that cannot be read
// or a standard output that cannot be written (a run that writes files
// finishes them and the registration first).
int run_import(const std::vector<std::string>& args, const import_output& out, std::ostream& err);
