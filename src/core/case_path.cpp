#include "case_path.h"

bool same_name_any_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower_ascii(a[k]) != lower_ascii(b[k])) return false;
  return true;
}

std::string name_in_any_case(const std::vector<std::string>& names, const std::string& name) {
  std::string found;
  for (const std::string& entry : names) {
    if (entry == name) return entry;
    if (same_name_any_case(entry, name) && (found.empty() || entry < found)) found = entry;
  }
  return found;
}
