// Names found in any letter case, as Windows finds them.
#include "case_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/support.h"

namespace fs = std::filesystem;

namespace {

TEST(case_path, each_name_in_the_case_it_exists_in_and_new_names_as_written) {
  scratch_dir dir;  // holds scenedb/scenery
  fs::create_directories("SIM/Scenedb/SCENERY");
  write_file("SIM/SCENERY.CFG", "");
  write_file("SIM/Scenedb/SCENERY/Case.bgl", "");
  write_file("two.TXT", "");
  write_file("TWO.txt", "");
  fs::create_symlink("nowhere", "LINK");
  const struct {
    const char* path;
    const char* want;
  } cases[] = {
      {"scenedb/scenery/x.bgl", "scenedb/scenery/x.bgl"},  // as written where it exists
      {"./sim/scenery.cfg", "./SIM/SCENERY.CFG"},
      {"sim/scenedb/scenery/CASE.BGL", "SIM/Scenedb/SCENERY/Case.bgl"},
      {"sim/scenedb/scenery/new.log", "SIM/Scenedb/SCENERY/new.log"},  // a new file
      {"sim/scenery.org", "SIM/scenery.org"},
      {"Sim/NoSuch/scenery/x.bgl", "SIM/NoSuch/scenery/x.bgl"},  // the rest as written
      {"two.txt", "TWO.txt"},                                    // of two, the first in byte order
      {"link", "LINK"},                                          // a link leading nowhere is there
      {"sim/../SIM/scenery.cfg", "SIM/../SIM/SCENERY.CFG"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, case_path(c.path)) << c.path;
}

TEST(case_path, one_name_in_any_case_of_its_ascii_letters) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"SCENERY.CFG", "scenery.cfg", true},
      {"Navtest.BGL", "navTEST.bgl", true},
      {"", "", true},
      {"a.bgl", "a.bgl ", false},
      {"@[`{", "`{@[", false},              // the neighbours of the letters stay apart
      {"M\xDCNCHEN", "m\xFCnchen", false},  // only ASCII letters fold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.same, same_name_any_case(c.a, c.b)) << c.a << " / " << c.b;
    EXPECT_EQ(c.same, same_name_any_case(c.b, c.a)) << c.b << " / " << c.a;
  }
}

}  // namespace
