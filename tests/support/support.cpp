/*
 * Gives the tests a working folder of their own, file access, shell quoting, sample inputs and
 * readable comparisons of bytes and text. The scratch folder changes the working directory of the
 * whole process, so relative paths given to read_file and write_file land in it while it lives.
 * split_lines underlies line_diff, which therefore has to report a missing final line end
 * separately.
 */
#include "support/support.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// The old directory is taken before anything changes it. As each object returns to the directory
// it found, nested ones must end in reverse order.
scratch_dir::scratch_dir() : previous_(fs::current_path().string()) {
  std::string templ = (fs::temp_directory_path() / "korvelix-unit-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
  fs::create_directories(fs::path(path_) / "scenedb" / "scenery");
  fs::current_path(path_);
}

scratch_dir::~scratch_dir() {
  // The folder is left before it is removed, and errors are dropped because a destructor must not
  // throw.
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
    // Rows are counted from from, not from multiples of 16: from 206 the next row is led by 222.
    if ((i - from) % 16 == 0) {
      std::snprintf(buf, sizeof buf, "%s%zu:", i == from ? "" : "\n", i);
      out += buf;
    }
    // Without the cast a byte such as 0xDC could be negative as a char and print as FFFFFFDC.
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
  // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
  // one and opens it again: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string test_name(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Moving on by one finds overlaps: "aa" stands twice in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a", and an empty text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::map<std::string, std::string> folder_tree(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string rel = fs::relative(entry.path(), dir).generic_string();
    tree[rel] = entry.is_directory() ? "<folder>" : read_file(entry.path().string());
  }
  return tree;
}

std::string area_list(std::size_t size) {
  std::string cfg =
      "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
      "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n";
  // The size is tested before a whole area is added, so the text may run past size but never ends
  // inside an area.
  for (int area = 112; cfg.size() < size; ++area) {
    const std::string n = std::to_string(area);
    cfg += "\r\n[Area." + n + "]\r\nTitle=Lakes of region " + n + "\r\nLocal=Scenery\\Lakes\\R" +
           n + "\r\nActive=TRUE\r\nLayer=" + n + "\r\n";
  }
  return cfg;
}

std::string with_file_name(const std::string& answers, const std::string& name) {
  std::string kept = answers;
  // The final LF goes first so that rfind meets the one before the last answer: "1\n48\nmuc\n" is
  // cut to "1\n48\n". A single answer is replaced whole.
  if (!kept.empty() && kept.back() == '\n') kept.pop_back();
  const std::size_t last = kept.rfind('\n');
  kept.resize(last == std::string::npos ? 0 : last + 1);
  return kept + name + "\n";
}

std::string line_diff(const std::string& want, const std::string& got) {
  if (want == got) return "";
  const std::vector<std::string> a = split_lines(want), b = split_lines(got);
  // The lines both share at the start and at the end are left out of the
  // search for the longest common part of the rest.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  // The bounds leave out the head, so no line counts twice: for "x x" against "x" the head takes
  // one line and the tail none.
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
  struct op {
    char kind;         // ' ', '-' or '+'
    std::size_t line;  // in a for ' ' and '-', in b for '+'
  };
  std::vector<op> ops;
  for (std::size_t i = 0; i < head; ++i) ops.push_back({' ', i});
  // The table has about n times m cells. Above the limit, say 2001 by 2000 lines, the whole middle
  // is shown as removed and then added.
  if (n * m <= 4000000) {
    // common[i][j]: the longest common part of a's and b's middle lines
    // from i and j on.
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    // Filled from the end, since each cell needs its neighbours at i + 1 and j + 1; the extra row
    // and column of zeros start it off.
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        common[i][j] = a[head + i] == b[head + j] ? common[i + 1][j + 1] + 1
                                                  : std::max(common[i + 1][j], common[i][j + 1]);
    std::size_t i = 0, j = 0;
    // On a tie the line of a goes first, so a replaced line shows as "-" and then "+".
    while (i < n || j < m) {
      if (i < n && j < m && a[head + i] == b[head + j]) {
        ops.push_back({' ', head + i});
        ++i;
        ++j;
      } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
        ops.push_back({'-', head + i++});
      } else {
        ops.push_back({'+', head + j++});
      }
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) ops.push_back({'-', head + i});
    for (std::size_t j = 0; j < m; ++j) ops.push_back({'+', head + j});
  }
  for (std::size_t i = 0; i < tail; ++i) ops.push_back({' ', a.size() - tail + i});

  const std::size_t context = 3;
  // Marks overlap or touch when at most six unchanged lines lie between two changes, which then
  // share one "@@" heading.
  std::vector<bool> shown(ops.size(), false);
  for (std::size_t k = 0; k < ops.size(); ++k) {
    if (ops[k].kind == ' ') continue;
    const std::size_t from = k >= context ? k - context : 0;
    for (std::size_t s = from; s < ops.size() && s <= k + context; ++s) shown[s] = true;
  }
  std::string out;
  std::size_t a_line = 0, b_line = 0;  // counted up to ops[k]
  for (std::size_t k = 0; k < ops.size(); ++k) {
    if (shown[k] && (k == 0 || !shown[k - 1]))
      out += "@@ expected line " + std::to_string(a_line + 1) + ", actual line " +
             std::to_string(b_line + 1) + " @@\n";
    if (shown[k]) {
      const std::string& text = ops[k].kind == '+' ? b[ops[k].line] : a[ops[k].line];
      out += std::string(1, ops[k].kind) + text + "\n";
    }
    // Hidden lines are counted too, or later headings would give wrong line numbers.
    if (ops[k].kind != '+') ++a_line;
    if (ops[k].kind != '-') ++b_line;
  }
  if (!want.empty() && !got.empty() && (want.back() == '\n') != (got.back() == '\n'))
    out += want.back() == '\n' ? "(the actual text has no line end at its end)\n"
                               : "(the expected text has no line end at its end)\n";
  return out;
}
