// Names in the simulator's folder as Windows sees them: two names that differ
// only in letter case are one name. A folder installed for Windows often
// holds SCENERY.CFG or SCENEDB, which a program on Linux asks for as
// scenery.cfg and scenedb.
#pragma once

#include <string>
#include <vector>

// The path to use for the relative path (folders separated by '/'): each name
// in it that does not exist as written, but exists in another letter case
// (ASCII letters), is replaced by the existing one; of several, the first in
// byte order. From the first name that exists in no case on, the rest stays
// as written, so a file made new gets its name as written. On Windows the
// file system does this itself and the path comes back as it is.
std::string case_path(const std::string& path);

// The platform's folder separator, as paths are shown.
extern const char path_separator;

// dir joined with name by the platform's separator.
inline std::string joined_path(const std::string& dir, const std::string& name) {
  return dir + path_separator + name;
}

// c with an ASCII capital as its small letter; every other byte as it is.
inline char lower_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// s with every ASCII capital as its small letter.
inline std::string lower_ascii(std::string s) {
  for (char& c : s) c = lower_ascii(c);
  return s;
}

// Whether a and b are one name to Windows: the same bytes but for the letter
// case of ASCII letters.
bool same_name_any_case(const std::string& a, const std::string& b);

// Of the names a folder holds, name itself, or else the first in byte order
// that is name in another letter case; "" when there is none.
std::string name_in_any_case(const std::vector<std::string>& names, const std::string& name);
