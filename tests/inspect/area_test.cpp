// The area "Navigational Updates" as scenery.cfg registers it, read the way
// korvelix reads the file: each list written as scenery.cfg of a scratch
// simulator folder and read as the program reads it.
#include "inspect/area.h"

#include <gtest/gtest.h>

#include <ios>
#include <optional>
#include <streambuf>
#include <string>

#include "support/support.h"

namespace {

const std::string general = "[General]\r\nTitle=FS2000 World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n";

std::string area(int n, const std::string& title, int layer, const char* active = "TRUE") {
  char head[32];
  std::snprintf(head, sizeof head, "[Area.%03d]", n);
  return std::string(head) + "\r\nTitle=" + title + "\r\nLocal=Scenery\\X\r\nActive=" + active +
         "\r\nLayer=" + std::to_string(layer) + "\r\n\r\n";
}

// What korvelix appends when it registers.
std::string appended(const std::string& number) {
  return "\r\n\r\n[Area." + std::string(number.size() < 3 ? "0" : "") + number +
         "]\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\nActive=TRUE\r\nLayer=" + number +
         "\r\n";
}

struct area_case {
  const char* label;
  std::string cfg;
  bool registered;
  std::optional<int> number, layer;
  bool highest;
};

const area_case cases[] = {
    {"none",
     general + area(1, "Default Terrain", 1) + area(2, "Airports", 2),
     false,
     {},
     {},
     false},
    {"appended_last",
     general + area(1, "Default Terrain", 1) + area(2, "Airports", 2) + appended("3"), true, 3, 3,
     true},
    {"appended_three_digits",
     general + area(111, "Coast", 111) + area(112, "Airports", 112) + appended("113"), true, 113,
     113, true},
    {"a_higher_layer_below", general + appended("1") + area(2, "Airports", 7), true, 1, 1, false},
    {"the_same_layer_elsewhere", general + area(5, "Mesh", 6) + appended("6"), true, 6, 6, false},
    // The mark is the title korvelix writes, in any letter case; another
    // area's title is not.
    {"not_mark_north_sea",
     general + area(4, "North Sea to Upper Rhine", 4) + area(5, "X", 9),
     false,
     {},
     {},
     false},
    {"not_mark_other_pack", general + area(4, "NavAids Pack UK", 4), false, {}, {}, false},
    {"mark_lowercase", general + area(4, "navigational updates", 4), true, 4, 4, true},
    {"not_mark_blanks",
     general + "[Area.004]\r\nTitle = Navigational Updates\r\nLayer=4\r\n",
     false,
     {},
     {},
     false},
    // CR bytes are dropped wherever they stand.
    {"cr_inside_the_title", general + "[Area.004]\r\nTitle=\rNavigational Updates\r\nLayer=4\r\n",
     true, 4, 4, true},
    // A 0x1A is dropped as a CR is: the area behind one (an earlier
    // version appended there) and the one in front of the last byte 0x1A
    // (where korvelix appends now) are both found.
    {"mark_after_ctrl_z", general + area(1, "X", 1) + "\x1A" + appended("2"), true, 2, 2, true},
    {"mark_before_a_last_ctrl_z", general + area(1, "X", 1) + appended("2") + "\x1A", true, 2, 2,
     true},
    {"layer_key_in_any_case", general + area(1, "X", 1) + appended("2") + "LAYER = 9\r\n", true, 2,
     2, true},
    {"other_layer_key_in_any_case", general + "[Area.001]\r\nlayer=12\r\n" + appended("2"), true, 2,
     2, false},
    {"no_layer_line", general + "[Area.002]\r\nTitle=Navigational Updates\r\n", true, 2, {}, false},
    {"no_header", "Title=Navigational Updates\r\nLayer=4\r\n", true, {}, 4, true},
    // The mark in the second 78-character piece of a long line.
    {"mark_in_a_long_line_piece",
     general + "[Area.009]\r\n" + std::string(78, 'x') +
         "Title=Navigational Updates\r\nLayer=9\r\n",
     true, 9, 9, true},
    {"no_final_line_end", general + "[Area.003]\r\nTitle=Navigational Updates\r\nLayer=3", true, 3,
     3, true},
};

void PrintTo(const area_case& c, std::ostream* os) { *os << c.label; }

area_state area_of_list(const std::string& cfg) {
  scratch_dir dir;
  write_file("scenery.cfg", cfg);
  return read_area_state();
}

class area_text : public testing::TestWithParam<area_case> {};

TEST_P(area_text, registration_number_and_layer) {
  const area_case& c = GetParam();
  const area_state a = area_of_list(c.cfg);
  EXPECT_EQ(c.registered, a.registered);
  EXPECT_EQ(c.number, a.number);
  EXPECT_EQ(c.layer, a.layer);
  EXPECT_EQ(c.highest, a.highest_layer());
}

INSTANTIATE_TEST_SUITE_P(cases, area_text, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<area_case>& p) { return p.param.label; });

TEST(area, switched_off) {
  const area_state a = area_of_list(general + area(4, "Navigational Updates", 4, "FALSE"));
  EXPECT_TRUE(a.registered);
  ASSERT_TRUE(a.active.has_value());
  EXPECT_FALSE(*a.active);
}

// A real scenery.cfg (data/README.md) before and after korvelix registers.
TEST(area, real_scenery_cfg) {
  const std::string cfg = read_file(KORVELIX_INSPECT_DATA "/scenery_fsx_tpn.cfg");
  EXPECT_FALSE(area_of_list(cfg).registered);
  const area_state a = area_of_list(cfg + appended("121"));
  EXPECT_TRUE(a.registered);
  EXPECT_EQ(121, a.number);
  EXPECT_EQ(121, a.layer);
  EXPECT_EQ(120, a.highest_other);
  EXPECT_TRUE(a.highest_layer());
  // Registered before another area was added on top: no longer first.
  const area_state b = area_of_list(cfg + appended("121") + area(122, "Addon", 122));
  EXPECT_FALSE(b.highest_layer());
}

TEST(area, scenery_cfg_found_in_any_letter_case) {
  scratch_dir dir;
  write_file("SCENERY.CFG", general + appended("2"));
  const area_state a = read_area_state();
  EXPECT_TRUE(a.cfg_found);
  EXPECT_EQ("SCENERY.CFG", a.cfg_name);
  EXPECT_TRUE(a.registered);
}

TEST(area, no_scenery_cfg) {
  scratch_dir dir;
  const area_state a = read_area_state();
  EXPECT_FALSE(a.cfg_found);
  EXPECT_FALSE(a.registered);
}

// A source whose reading fails after its first block: the area cannot be
// told, and the report says so rather than "not registered".
class failing_source : public std::streambuf {
 public:
  explicit failing_source(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (given_) throw std::ios_base::failure("read error");
    given_ = true;
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
  }

 private:
  std::string text_;
  bool given_ = false;
};

TEST(area, a_read_that_fails_is_not_the_end_of_the_list) {
  failing_source source(general + area(1, "Default Terrain", 1));
  text_reader r;
  open_text(r, source);
  const area_state a = area_from_lines(r);
  EXPECT_FALSE(a.registered);
  EXPECT_EQ("a read failed", a.cfg_error);
}

// The list is read in blocks: a long one costs no more memory than a short
// one, and a mark far down is still found.
TEST(area, a_long_list_is_read_to_its_end) {
  std::string cfg = general;
  for (int n = 1; n <= 20000; ++n) cfg += area(n, "Addon Scenery " + std::to_string(n), n);
  const area_state a = area_of_list(cfg + appended("20001"));
  EXPECT_TRUE(a.registered);
  EXPECT_EQ(20001, a.layer);
  EXPECT_EQ(20000, a.highest_other);
  EXPECT_TRUE(a.highest_layer());
}

}  // namespace
