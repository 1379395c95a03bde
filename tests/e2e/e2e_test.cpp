// Runs each folder of cases/ as one whole run of the program in a throwaway
// simulator folder; README.md beside this file describes a case.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "unit/support.h"

namespace fs = std::filesystem;

namespace {

// "NAME.hex": hexadecimal byte pairs, '#' comments.
std::string from_hex(const std::string& text) {
  std::string bytes, digits;
  bool comment = false;
  for (char c : text) {
    if (c == '\n') comment = false;
    if (c == '#') comment = true;
    if (comment || !std::isxdigit(static_cast<unsigned char>(c))) continue;
    digits += c;
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

// Shows text files as text with visible CR, binary files as hex rows.
std::string shown(const std::string& name, const std::string& bytes) {
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bgl") == 0)
    return hex_rows(bytes, 0, bytes.size());
  std::string out;
  for (char c : bytes) out += c == '\r' ? std::string("\\r") : std::string(1, c);
  return out;
}

struct tree {
  std::map<std::string, std::string> files;  // relative path -> bytes
  std::set<std::string> folders;             // folders that must exist
};

tree expected_tree(const fs::path& dir) {
  tree t;
  if (!fs::exists(dir)) return t;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), dir).generic_string();
    const std::string name = entry.path().filename().string();
    if (name == ".keep") {
      t.folders.insert(fs::relative(entry.path().parent_path(), dir).generic_string());
    } else if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".hex") == 0) {
      t.files[rel.substr(0, rel.size() - 4)] = from_hex(read_file(entry.path().string()));
    } else {
      t.files[rel] = read_file(entry.path().string());
    }
  }
  return t;
}

std::map<std::string, std::string> actual_files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), dir).generic_string()] = read_file(entry.path().string());
  }
  return files;
}

void copy_before(const fs::path& from, const fs::path& to) {
  if (!fs::exists(from)) return;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.path().filename() != ".keep") {
      fs::create_directories(target.parent_path());
      fs::copy_file(entry.path(), target);
    } else {
      fs::create_directories(target.parent_path());
    }
  }
}

int run_shell(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(KORVELIX_CASES))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class e2e : public testing::TestWithParam<std::string> {};

TEST_P(e2e, run) {
  const fs::path dir = fs::path(KORVELIX_CASES) / GetParam();
  const std::string binary = setting("KORVELIX_BINARY", KORVELIX_DEFAULT_BINARY);
  const std::string launcher = setting("KORVELIX_LAUNCHER", "");
  if (!launcher.empty() && fs::exists(dir / "native_only"))
    GTEST_SKIP() << read_file((dir / "native_only").string());
  const bool as_nobody = fs::exists(dir / "user");
  if (as_nobody && (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")))
    GTEST_SKIP() << "needs root and setpriv to run as an unprivileged user";

  std::string templ = (fs::temp_directory_path() / "korvelix-e2e-XXXXXX").string();
  ASSERT_NE(nullptr, mkdtemp(templ.data()));
  const fs::path work = templ;
  const fs::path sim = work / "sim";
  fs::create_directories(sim);
  copy_before(dir / "before", sim);

  std::string prefix;
  if (as_nobody) {
    ASSERT_EQ(0, run_shell("chmod -R a+rwX " + quoted(work.string())));
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (!launcher.empty()) {
      // Wine keeps its prefix in the user's home, which nobody lacks; one
      // prefix of its own is made once and kept for the later cases.
      const fs::path wine_home = fs::temp_directory_path() / "korvelix-wine-65534";
      if (!fs::exists(wine_home)) {
        fs::create_directories(wine_home);
        ASSERT_EQ(0, run_shell("chown 65534:65534 " + quoted(wine_home.string())));
      }
      prefix += "env HOME=" + quoted(wine_home.string()) +
                " WINEPREFIX=" + quoted((wine_home / ".wine").string()) + " ";
    }
  }
  if (fs::exists(dir / "setup")) {
    ASSERT_EQ(
        0, run_shell("cd " + quoted(sim.string()) + " && sh " + quoted((dir / "setup").string())))
        << "setup failed";
  }

  const fs::path input = dir / "input";
  const fs::path out = work / "stdout";
  const std::string command = "cd " + quoted(sim.string()) + " && " + prefix + launcher +
                              (launcher.empty() ? "" : " ") + quoted(binary) + " < " +
                              (fs::exists(input) ? quoted(input.string()) : "/dev/null") + " > " +
                              quoted(out.string());
  const int status = run_shell(command);

  std::string console = read_file(out.string());
  if (!launcher.empty()) {
    // The Windows console ends its lines in CR LF.
    std::string lf;
    for (std::size_t i = 0; i < console.size(); ++i)
      if (!(console[i] == '\r' && i + 1 < console.size() && console[i + 1] == '\n'))
        lf += console[i];
    console = lf;
  }
  EXPECT_EQ(read_file((dir / "expect" / "stdout").string()), console) << "console output";
  EXPECT_EQ(std::stoi(read_file((dir / "expect" / "exit").string())), status) << "exit status";

  const tree want = expected_tree(dir / "expect" / "after");
  const auto got = actual_files(sim);
  for (const auto& [name, bytes] : want.files) {
    const auto it = got.find(name);
    if (it == got.end()) {
      ADD_FAILURE() << "missing file " << name;
    } else {
      EXPECT_EQ(shown(name, bytes), shown(name, it->second)) << "file " << name;
    }
  }
  for (const auto& [name, bytes] : got)
    if (want.files.count(name) == 0) ADD_FAILURE() << "unexpected file " << name;
  for (const auto& folder : want.folders)
    EXPECT_TRUE(fs::is_directory(sim / folder)) << "missing folder " << folder;

  if (HasFailure() && setting("KEEP", "0") == "1") {
    std::cout << "kept " << work << "\n";
  } else {
    run_shell("chmod -R u+rwX " + quoted(work.string()) + " 2>/dev/null");
    std::error_code ec;
    fs::remove_all(work, ec);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, e2e, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
