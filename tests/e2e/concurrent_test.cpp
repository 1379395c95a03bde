// Two runs started together in one simulator folder, on a scenery.cfg of
// about 1.5 MB, so that each spends a while reading it: the later run waits
// for the earlier one, so the area is registered once and every scenery file
// is whole, the one of the run that came last.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program.h"
#include "support/support.h"

namespace fs = std::filesystem;

namespace {

// The answers of a base, the VOR de-activation of navtest or the NDB of
// amchitka, with the scenery file named name.
std::string answers(const std::string& base, const std::string& name) {
  return with_file_name(read_file((fs::path(KORVELIX_BASES) / base / "input").string()), name);
}

std::string large_cfg() {
  std::string cfg = "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n";
  for (int area = 1; cfg.size() < 1500000; ++area) {
    const std::string n = std::to_string(area);
    cfg += "\r\n[Area." + n + "]\r\nTitle=Lakes and rivers of region " + n +
           "\r\nLocal=Scenery\\Lakes\\Region" + n + "\r\nActive=TRUE\r\nLayer=" + n + "\r\n";
  }
  return cfg;
}

class concurrent : public testing::Test {
 protected:
  void SetUp() override {
    write_file((work_ / "vor").string(), answers("navtest", "navtest"));
    write_file((work_ / "ndb").string(), answers("amchitka", "navtest"));
    write_file((work_ / "vor_a").string(), answers("navtest", "a"));
    write_file((work_ / "ndb_b").string(), answers("amchitka", "b"));
  }

  // A fresh simulator folder named sim with the large list.
  fs::path folder(const std::string& sim) {
    const fs::path dir = work_ / sim;
    fs::create_directories(dir / "scenedb" / "scenery");
    write_file((dir / "scenery.cfg").string(), cfg_);
    return dir;
  }

  std::string run_command(const fs::path& dir, const std::string& input, const std::string& tag) {
    const std::string out = (work_ / (tag + ".out")).string();
    const std::string status = (work_ / (tag + ".status")).string();
    return "(cd " + ::quoted(dir.string()) + " && " + program_.command() + " < " +
           ::quoted((work_ / input).string()) + " > " + ::quoted(out) + "; echo $? > " +
           ::quoted(status) + ")";
  }

  // Runs the two inputs together in dir.
  void run_pair(const fs::path& dir, const std::string& first, const std::string& second) {
    const std::string both =
        run_command(dir, first, "first") + " & " + run_command(dir, second, "second") + " & wait";
    ASSERT_EQ(0, run_shell("sh -c " + ::quoted(both)));
    EXPECT_EQ("0\n", read_file((work_ / "first.status").string()));
    EXPECT_EQ("0\n", read_file((work_ / "second.status").string()));
    const std::string consoles =
        read_file((work_ / "first.out").string()) + read_file((work_ / "second.out").string());
    EXPECT_EQ(1u, occurrences(consoles, "File <Scenery.cfg> updated -"));
    EXPECT_EQ(2u, occurrences(consoles, "Program successfully terminated."));
  }

  // The scenery file that input alone makes.
  std::string alone(const std::string& input, const std::string& name) {
    const fs::path dir = folder("alone_" + input);
    const std::string command = "sh -c " + ::quoted(run_command(dir, input, "alone"));
    EXPECT_EQ(0, run_shell(command));
    return read_file((dir / "scenedb" / "scenery" / name).string());
  }

  // The list after the registration: the old one and one block behind it.
  void expect_registered_once(const fs::path& dir) {
    const std::string after = read_file((dir / "scenery.cfg").string());
    ASSERT_GE(after.size(), cfg_.size());
    EXPECT_EQ(cfg_, after.substr(0, cfg_.size())) << "the old list changed";
    EXPECT_EQ(1u, occurrences(after.substr(cfg_.size()), "Title=Navigational Updates"))
        << after.substr(cfg_.size());
    const std::string block = after.substr(cfg_.size());
    EXPECT_EQ(1u, occurrences(block, "[Area.")) << block;
    EXPECT_EQ(1u, occurrences(block, "Layer=")) << block;
    EXPECT_TRUE(cfg_ == read_file((dir / "scenery.org").string())) << "scenery.org";
  }

  const std::string cfg_ = large_cfg();
  const throwaway_dir dir_{"pair"};
  const fs::path work_ = dir_.path();
  const program program_ = program_under_test(KORVELIX_DEFAULT_BINARY);
};

TEST_F(concurrent, one_name_gives_one_block_and_the_file_of_one_run) {
  const std::string vor = alone("vor", "navtest.bgl"), ndb = alone("ndb", "navtest.bgl");
  ASSERT_EQ(266u, vor.size());
  ASSERT_EQ(266u, ndb.size());
  ASSERT_NE(vor, ndb);
  for (int pair = 0; pair < 4; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    const fs::path dir = folder("pair" + std::to_string(pair));
    run_pair(dir, pair % 2 == 0 ? "vor" : "ndb", pair % 2 == 0 ? "ndb" : "vor");
    expect_registered_once(dir);
    const std::string bgl = read_file((dir / "scenedb" / "scenery" / "navtest.bgl").string());
    EXPECT_TRUE(bgl == vor || bgl == ndb) << bgl.size() << " bytes, neither run's file";
  }
}

TEST_F(concurrent, two_names_give_one_block_and_two_whole_files) {
  const std::string a = alone("vor_a", "a.bgl"), b = alone("ndb_b", "b.bgl");
  for (int pair = 0; pair < 2; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    const fs::path dir = folder("two" + std::to_string(pair));
    run_pair(dir, "vor_a", "ndb_b");
    expect_registered_once(dir);
    EXPECT_TRUE(a == read_file((dir / "scenedb" / "scenery" / "a.bgl").string()));
    EXPECT_TRUE(b == read_file((dir / "scenedb" / "scenery" / "b.bgl").string()));
  }
}

}  // namespace
