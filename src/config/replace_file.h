// Files replaced in one step, so that nobody ever finds half of one.
#pragma once

#include <string>

// Puts the file from in place of to: to is replaced whole (a link of that
// name as well, never the file it leads to) or, when that fails, stays as it
// was. False on failure; from is then still there.
bool replace_file(const std::string& from, const std::string& to);
