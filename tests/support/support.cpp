#include "support/support.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

scratch_dir::scratch_dir() : previous_(fs::current_path().string()) {
  std::string templ = (fs::temp_directory_path() / "korvelix-unit-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
  fs::create_directories(fs::path(path_) / "scenedb" / "scenery");
  fs::current_path(path_);
}

scratch_dir::~scratch_dir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string hex_rows(const std::string& bytes, std::size_t from, std::size_t to) {
  std::string out;
  char buf[32];
  for (std::size_t i = from; i < to && i < bytes.size(); ++i) {
    if ((i - from) % 16 == 0) {
      std::snprintf(buf, sizeof buf, "%s%zu:", i == from ? "" : "\n", i);
      out += buf;
    }
    std::snprintf(buf, sizeof buf, " %02X", static_cast<unsigned char>(bytes[i]));
    out += buf;
  }
  return out;
}

std::string setting(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : fallback;
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string test_name(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}
