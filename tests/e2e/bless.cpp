/*
 * Compares what the recorded cases gave with what they expect and rewrites the files that differ.
 * bless_record gathers results in one process-wide list, which bless_apply later works through in
 * two passes and empties. The first pass settles files that a case holds itself or lacks, and
 * collects results for base files as votes; the second decides on each base file once all its
 * votes are in. Both write through put, which picks the file's name and form.
 */
#include "e2e/bless.h"

#include <filesystem>
#include <set>
#include <utility>

#include "support/bgl_annotate.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const std::string after = "expect/after/";

struct recorded {
  case_def c;
  results got;
};

std::vector<recorded>& records() {
  static std::vector<recorded> r;
  return r;
}

// The bytes the case expects for key; exit and console have defaults.
std::optional<std::string> expected(const case_def& c, const std::string& key) {
  if (c.has(key)) return c.bytes(key);
  if (key == "expect/exit") return std::string("0\n");
  return std::nullopt;
}

// The text of the file that stands for key: the hex form for scenery files
// and for files held as hex.
std::string text_for(const std::string& key, const std::string& bytes, bool hex) {
  // Keys outside expect/after/, such as expect/stdout, keep their bytes unchanged even when hex is
  // set.
  if (key.compare(0, after.size(), after) != 0 || !(hex || is_bgl_name(key))) return bytes;
  return annotated_bgl(key.substr(after.size()), bytes);
}

// Writes bytes for key into folder (a case or a base): over the file that
// held it there, or as a new file. nullopt removes it.
std::string put(const fs::path& folder, const std::string& key, const case_source* held,
                const std::optional<std::string>& bytes) {
  // A file held in another folder leaves path empty, so a base's copy stays untouched and folder
  // gets a file of its own. A removal therefore needs a file held in folder itself.
  fs::path path = held != nullptr && held->origin == folder ? held->path : fs::path();
  if (!bytes) {
    fs::remove(path);
    return "removed " + path.string();
  }
  if (path.empty()) {
    const bool hex = key.compare(0, after.size(), after) == 0 &&
                     (is_bgl_name(key) || (held != nullptr && held->hex));
    path = folder / (hex ? key + ".hex" : key);
  }
  const bool hex = ends_with(path.string(), ".hex");
  fs::create_directories(path.parent_path());
  write_file(path.string(), text_for(key, *bytes, hex));
  return "wrote " + path.string();
}

}  // namespace

bool blessing() { return setting("KORVELIX_BLESS", "0") == std::string("1"); }

void bless_record(const case_def& c, const results& got) {
  if (!c.handwritten) records().push_back({c, got});
}

std::vector<std::string> bless_apply(const std::vector<case_def>& all) {
  std::vector<std::string> log;
  // (base file, key) -> the cases that voted and what they got.
  std::map<std::pair<fs::path, std::string>,
           std::vector<std::pair<const recorded*, results::mapped_type>>>
      votes;
  std::set<std::string> ran;
  for (const auto& r : records()) ran.insert(r.c.name);

  for (const auto& r : records()) {
    for (const auto& [key, got] : r.got) {
      const auto want = expected(r.c, key);
      const auto it = r.c.files.find(key);
      const case_source* held = it == r.c.files.end() ? nullptr : &it->second;
      if (held != nullptr && held->origin != r.c.dir) {
        // Votes point into records(), so that list must not grow or be cleared before the second
        // pass ends.
        votes[{held->path, key}].push_back({&r, got});
      } else if (got != want) {
        log.push_back(put(r.c.dir, key, held, got));
      }
    }
  }

  for (const auto& [file, cast] : votes) {
    const std::string& key = file.second;
    bool everyone = true;
    for (const auto& c : all) {
      const auto it = c.files.find(key);
      // A case whose own file replaces the base's has a different path under this key and does not
      // count as a user.
      if (!c.handwritten && it != c.files.end() && it->second.path == file.first &&
          ran.count(c.name) == 0)
        everyone = false;
    }
    bool agree = true;
    for (const auto& vote : cast) agree = agree && vote.second == cast.front().second;
    const case_def& first = cast.front().first->c;
    const case_source& held = first.files.at(key);
    const auto want = expected(first, key);
    if (everyone && agree) {
      if (cast.front().second != want)
        log.push_back(put(held.origin, key, &held, cast.front().second));
      continue;
    }
    // If two of three voters still match the base file, only the third gets its own copy, which
    // hides the base's on the next load. A file's absence cannot hide a base file, hence the
    // message.
    for (const auto& [r, got] : cast) {
      if (got == want) continue;
      if (!got) {
        log.push_back("cannot bless " + r->c.name + ": it leaves no " + key.substr(after.size()) +
                      ", which it takes from " + held.origin.string() +
                      "; it must stop using that base");
      } else {
        log.push_back(put(r->c.dir, key, &held, got));
      }
    }
  }
  records().clear();
  return log;
}
