// Reading "scenery.cfg" in pieces, the backup copy and the registration.
#include "config/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/registration.h"
#include "config/text_lines.h"
#include "durable_file.h"
#include "support/plain_text.h"
#include "support/support.h"

namespace {

// The pieces of the file as the reader gives them.
std::vector<std::string> read_pieces(const char* name) {
  text_reader r;
  open_text(r, name);
  std::vector<std::string> got;
  for (std::string_view line; next_line(r, line);) {
    for_each_piece(line, [&got](std::string_view piece) {
      got.emplace_back(piece);
      return true;
    });
  }
  return got;
}

std::vector<std::string> pieces_of(const std::string& bytes) {
  write_file("scenery.cfg", bytes);
  return read_pieces("scenery.cfg");
}

using list = std::vector<std::string>;

TEST(text_pieces, lines_cr_lf_0x1a_and_78_character_pieces) {
  scratch_dir dir;
  const std::string s78(78, 'a'), s79 = s78 + "b";
  const struct {
    const char* name;
    std::string bytes;
    list want;
  } cases[] = {
      {"CR LF lines", "[General]\r\nTitle=x\r\n", {"[General]", "Title=x"}},
      {"LF lines and an empty one", "a\n\nb\n", {"a", "", "b"}},
      {"no line end at the end", "a\nb", {"a", "b"}},
      {"CR dropped wherever it stands", "a\rb\r\r\nc", {"ab", "c"}},
      {"0x1A dropped wherever it stands",
       "a\nb\x1A"
       "c\n\x1A\nd\n",
       {"a", "bc", "", "d"}},
      {"78 characters are one piece", s78 + "\r\nx\n", {s78, "x"}},
      {"79 are two", s79 + "\nx\n", {s78, "b", "x"}},
      {"156 are two, no empty third", s78 + s78 + "\n", {s78, s78}},
      {"CRs do not count toward a piece", s78.substr(0, 40) + "\r" + s78.substr(40) + "\n", {s78}},
      {"78 then the end of the file", s78, {s78}},
      {"CRs alone at the end make no line", "a\n\r\r", {"a"}},
      {"nor does a 0x1A", "a\n\x1A", {"a"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, pieces_of(c.bytes)) << c.name;
}

TEST(text_pieces, a_missing_file_reads_as_empty) {
  scratch_dir dir;
  EXPECT_TRUE(read_pieces("missing.cfg").empty());
}

// A source that gives its text and then fails, as a disk with a bad block
// does.
class failing_source : public std::stringbuf {
 public:
  explicit failing_source(const std::string& text) : std::stringbuf(text) {}

 protected:
  int_type underflow() override {
    const int_type c = std::stringbuf::underflow();
    if (traits_type::eq_int_type(c, traits_type::eof())) throw std::runtime_error("read error");
    return c;
  }
};

TEST(text_pieces, a_read_error_is_not_the_end_of_the_text) {
  failing_source source(std::string(70005, 'x') + "\n");
  text_reader r;
  open_text(r, source);
  std::string_view line;
  while (next_line(r, line)) {
  }
  EXPECT_TRUE(r.failed);
}

const char example_cfg[] =
    "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
    "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n\r\n"
    "[Area.112]\r\nTitle=Airports\r\nLocal=Scenery\\Airports\r\nActive=TRUE\r\nLayer=112\r\n";

std::string block(const std::string& header, const std::string& layer) {
  return "\r\n\r\n" + header + "\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\n" +
         "Active=TRUE\r\nLayer=" + layer + "\r\n";
}

TEST(kopiere_scenery, the_backup_is_the_file_byte_for_byte) {
  scratch_dir dir;
  const std::string cfg = "[General]\nTi\rtle=A\r\n" + std::string(200, 'x') +
                          "\nlast\r\r\n\x1A"
                          "[Area.900]\r\nTitle=after the end of the text\n";
  write_file("scenery.cfg", cfg);
  bool added = false;
  EXPECT_EQ(nullptr, mod_scenery(added));
  EXPECT_EQ(cfg, read_file("scenery.org"));
  // The header behind the 0x1A counts for the number.
  EXPECT_EQ(cfg + block("[Area.901]", "901"), read_file("scenery.cfg"));
}

TEST(mod_scenery, registers_once_with_a_backup) {
  scratch_dir dir;
  write_file("scenery.cfg", example_cfg);
  bool added = false;
  EXPECT_EQ(nullptr, mod_scenery(added));
  EXPECT_TRUE(added);
  EXPECT_EQ(std::string(example_cfg) + block("[Area.113]", "113"), read_file("scenery.cfg"));
  EXPECT_EQ(example_cfg, read_file("scenery.org"));

  // The second time the title line is found and nothing changes.
  write_file("scenery.org", "old backup");
  EXPECT_EQ(nullptr, mod_scenery(added));
  EXPECT_FALSE(added);
  EXPECT_EQ(std::string(example_cfg) + block("[Area.113]", "113"), read_file("scenery.cfg"));
  EXPECT_EQ("old backup", read_file("scenery.org"));
}

TEST(mod_scenery, number_above_every_area_header_and_layer) {
  const std::string s78(78, '-');
  const struct {
    const char* name;
    std::string cfg;
    const char* header;
    const char* layer;
  } cases[] = {
      {"007", "[Area.007]\r\nLayer=7\r\n", "[Area.08]", "8"},
      {"099", "[Area.099]\r\n", "[Area.100]", "100"},
      {"99", "[Area.99]\r\n", "[Area.100]", "100"},
      {"999", "[Area.999]\r\n", "[Area.1000]", "1000"},
      {"1234: every digit", "[Area.1234]\r\n", "[Area.1235]", "1235"},
      {"out of order", "[Area.200]\r\n[Area.005]\r\n", "[Area.201]", "201"},
      {"lower case headers", "[area.001]\r\n[AREA.002]\r\n[aReA.3]\r\n", "[Area.04]", "4"},
      {"a layer above every header", "[Area.010]\r\nLayer=50\r\n[Area.011]\r\nLayer=11\r\n",
       "[Area.051]", "51"},
      {"a layer in lower case", "[Area.010]\r\nlayer=70\r\n", "[Area.071]", "71"},
      {"digits up to the first other character", "[Area.12x99]\r\nLayer=7 8\r\n", "[Area.013]",
       "13"},
      {"leading zeros", "[Area.000000000000000000000000000042]\r\n", "[Area.043]", "43"},
      {"32766 is the highest taken", "[Area.32766]\r\n", "[Area.32767]", "32767"},
      {"numbers above it are passed over",
       "[Area.32767]\r\nLayer=99999\r\n[Area.5]\r\nLayer=" + std::string(70, '9') + "\r\n",
       "[Area.06]", "6"},
      {"no digit, a sign or a blank: no number",
       "[Area.]\r\n[Area.-5]\r\n[Area. 5]\r\nLayer=+5\r\nLayer=\r\n", "[Area.01]", "1"},
      {"blanks and tabs around the layer's =",
       "[Area.010]\r\nLayer = 50\r\nlayer\t=\t60\r\nLAYER  =70x\r\n", "[Area.071]", "71"},
      {"no layer without its =", "[Area.010]\r\nLayer 50\r\nLayers=60\r\n", "[Area.011]", "11"},
      {"only at the start of a piece", " [Area.5]\r\nTitle=[Area.9]\r\nxLayer=9\r\n", "[Area.01]",
       "1"},
      {"a title with a dot after the header", "[Area.112]\r\nTitle=Airports 2.0\r\n", "[Area.113]",
       "113"},
      {"a flatten line after the header", "[Area.015]\nLayer=13\nFlatten.0=15,N53,W01\n",
       "[Area.016]", "16"},
      {"no header at all", "Title=x.y\r\n", "[Area.01]", "1"},
      {"an empty file", "", "[Area.01]", "1"},
      {"a header in the second piece of a long line", s78 + "[Area.300]\r\n[Area.004]x\r\n",
       "[Area.301]", "301"},
      {"a header cut by the end of a piece", s78.substr(0, 74) + "[Area.300]\r\n", "[Area.01]",
       "1"},
      {"a CR inside the number", "[Area.1\r2]\r\n", "[Area.013]", "13"},
      {"a header behind a 0x1A", "[Area.5]\r\n\x1A[Area.9]\r\n", "[Area.010]", "10"},
      {"a 0x1A inside the number",
       "[Area.1\x1A"
       "2]\r\n",
       "[Area.013]", "13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file("scenery.cfg", c.cfg);
    bool added = false;
    EXPECT_EQ(nullptr, mod_scenery(added));
    EXPECT_EQ(c.cfg + block(c.header, c.layer), read_file("scenery.cfg"));
  }
}

// A list whose last byte is a 0x1A gets the block in front of that byte,
// which stays the last byte; the next run finds the area and changes
// nothing, the backup staying the first list.
TEST(mod_scenery, a_last_0x1a_stays_the_last_byte) {
  const struct {
    const char* name;
    std::string cfg, text;  // the text: the list without its last 0x1A
    const char* header;
    const char* layer;
  } cases[] = {
      {"the worked list", std::string(example_cfg) + "\x1A", example_cfg, "[Area.113]", "113"},
      {"a 0x1A alone", "\x1A", "", "[Area.01]", "1"},
      {"two 0x1As", "[Area.7]\r\n\x1A\x1A", "[Area.7]\r\n\x1A", "[Area.08]", "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file("scenery.cfg", c.cfg);
    const std::string registered = c.text + block(c.header, c.layer) + "\x1A";
    for (const bool first : {true, false}) {
      SCOPED_TRACE(first ? "first run" : "second run");
      bool added = !first;
      EXPECT_EQ(nullptr, mod_scenery(added));
      EXPECT_EQ(first, added);
      EXPECT_EQ(registered, read_file("scenery.cfg"));
      EXPECT_EQ(c.cfg, read_file("scenery.org"));
    }
  }
}

TEST(mod_scenery, the_mark_is_the_title_this_program_writes) {
  const struct {
    std::string line;
    bool marked;
  } cases[] = {
      {"Title=Navigational Updates", true},
      {"TITLE=NAVIGATIONAL UPDATES", true},
      {"title=navigational updates 2", true},
      {"Title=NavAids Pack UK", false},
      {"Local=Navigational Updates", false},
      {"Title=North Sea to Upper Rhine", false},
      {"Title = Navigational Updates", false},
      {" Title=Navigational Updates", false},
      {"Title=Navigational U", false},
      {std::string(78, '-') + "Title=Navigational Updates", true},  // in the second piece
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    scratch_dir dir;
    const std::string cfg = "[Area.001]\r\n" + c.line + "\r\n";
    write_file("scenery.cfg", cfg);
    bool added = false;
    EXPECT_EQ(nullptr, mod_scenery(added));
    EXPECT_EQ(!c.marked, added);
    EXPECT_EQ(c.marked ? cfg : cfg + block("[Area.02]", "2"), read_file("scenery.cfg"));
  }
}

void scan_whole(text_reader& r, area_scan& s) { scan_text(r, s, true, true); }

// Another program adds an area while the backup copy reads the list.
void scan_while_another_appends(text_reader& r, area_scan& s) {
  std::ofstream("scenery.cfg", std::ios::binary | std::ios::app) << "\r\n[Area.500]\r\n";
  scan_whole(r, s);
}

// A backup of a list that changed while it was read could hold neither the
// old list nor the new one: it is not put in place, and the reading says so,
// so that the registration reads the list again.
TEST(kopiere_scenery, a_list_changed_while_it_is_read_gives_no_backup) {
  scratch_dir dir;
  write_file("scenery.cfg", example_cfg);
  write_file("scenery.org", "old backup");
  cfg_reading read;
  EXPECT_EQ(nullptr,
            kopiere_scenery("scenery.cfg", "scenery.org", scan_while_another_appends, read));
  EXPECT_FALSE(read.stable);
  EXPECT_EQ("old backup", read_file("scenery.org"));
  EXPECT_FALSE(std::ifstream(temp_name("scenery.org")).good());
}

TEST(mod_scenery, a_missing_list_is_not_made_anew) {
  scratch_dir dir;
  bool added = true;
  EXPECT_STREQ("Cannot update file SCENERY.CFG", mod_scenery(added));
  EXPECT_FALSE(added);
  EXPECT_FALSE(std::ifstream("scenery.cfg").good());
}

}  // namespace

namespace {

// The reading of the backup copy: its scan as a plain model of the pieces
// gives it, and the backup the file's bytes.
void check_backup_copy(const std::string& cfg) {
  area_scan want;
  for (const std::string& piece : plain_pieces(plain_text(cfg))) {
    want.registered = want.registered || is_registration_mark(piece);
    want.highest = std::max(want.highest, area_number(piece));
  }
  // A quick look at the end may only find a mark that is there.
  if (ends_with_piece("scenery.cfg", is_registration_mark)) {
    EXPECT_TRUE(want.registered);
  }
  // The first reading looks for the mark alone.
  {
    text_reader r;
    open_text(r, "scenery.cfg");
    area_scan mark_only;
    scan_text(r, mark_only, false, false);
    EXPECT_EQ(want.registered, mark_only.registered);
  }
  std::remove("scenery.org");
  cfg_reading read;
  EXPECT_EQ(nullptr, kopiere_scenery("scenery.cfg", "scenery.org", scan_whole, read));
  EXPECT_EQ(want.registered, read.scan.registered);
  EXPECT_EQ(want.highest, read.scan.highest);
  EXPECT_TRUE(read.stable);
  // With the mark there is nothing to back up.
  if (want.registered) {
    EXPECT_FALSE(std::ifstream("scenery.org").good());
  } else {
    EXPECT_EQ(cfg, read_file("scenery.org"));
  }
}

// The reader must give what a plain reading of the whole text gives, also
// where lines, CR LF pairs, lone CRs, pieces and a 0x1A meet the reader's
// block boundaries.
std::string random_cfg(std::mt19937& rng) {
  static const char* const parts[] = {
      "[Area.",   "Title=Navigational Updates",
      "Layer=1",  "N",
      "U",        "\r\n",
      "\n",       "\r",
      "[Area.12", "Local=scenedb",
      "x",        " ",
      ".",
  };
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(parts)) - 1);
  std::uniform_int_distribution<int> filler(0, 200);
  std::string s;
  const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 3 * 65536)(rng);
  while (s.size() < size) {
    if (pick(rng) == 0) s.append(static_cast<std::size_t>(filler(rng)), 'a');
    s += parts[pick(rng)];
  }
  if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
    s.insert(std::uniform_int_distribution<std::size_t>(0, s.size())(rng), 1, '\x1A');
  return s;
}

TEST(text_pieces, the_reader_agrees_with_a_plain_reading) {
  scratch_dir dir;
  std::mt19937 rng(20261231);
  for (int round = 0; round < 60; ++round) {
    const std::string cfg = random_cfg(rng);
    write_file("scenery.cfg", cfg);
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(cfg.size()) + " bytes");
    EXPECT_EQ(plain_pieces(plain_text(cfg)), read_pieces("scenery.cfg"));
    check_backup_copy(cfg);
  }
}

// Lists whose CRs all stand before a LF, as most are: the scan passes over
// them 64 bytes at a time, and must still see every header, layer and mark,
// in lines of any length and at any place of a block.
std::string random_clean_cfg(std::mt19937& rng) {
  static const char* const parts[] = {
      "[Area.",
      "[area.0",
      "Title=Navigational Updates",
      "title=NAVIGATIONAL updates",
      "Layer=",
      "layer =",
      "LAYER\t=\t",
      "Local=scenedb",
      "\r\n",
      "\n",
      "\r\n",
      "Title=x",
      "Layers=9",
      "La",
      "[A",
      "7",
      "32767",
      "42",
      " ",
      "Ti",
  };
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(parts)) - 1);
  std::uniform_int_distribution<int> filler(0, 90);
  std::string s;
  const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 3 * 65536)(rng);
  while (s.size() < size) {
    if (pick(rng) < 3) s.append(static_cast<std::size_t>(filler(rng)), 'a');
    s += parts[pick(rng)];
  }
  return s;
}

TEST(text_pieces, the_fast_scan_agrees_with_a_plain_reading) {
  scratch_dir dir;
  std::mt19937 rng(1231);
  for (int round = 0; round < 60; ++round) {
    std::string cfg = random_clean_cfg(rng);
    // In every other round one lone CR somewhere: the lines from there on
    // are read the slow way, those before it the fast one.
    if (round % 2 == 1)
      cfg.insert(std::uniform_int_distribution<std::size_t>(0, cfg.size())(rng), 1, '\r');
    // In every third a 0x1A, which is dropped the same way.
    if (round % 3 == 2)
      cfg.insert(std::uniform_int_distribution<std::size_t>(0, cfg.size())(rng), 1, '\x1A');
    write_file("scenery.cfg", cfg);
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(cfg.size()) + " bytes");
    check_backup_copy(cfg);
  }
}

// A lone CR or a 0x1A that only the slow reading drops: the mark it splits is the
// mark, wherever it stands among clean lines (early or late in a block, at
// any place of a 64-byte chunk, beyond the first block), and so is a mark
// that dropping it brings to the start of a line's second piece.
TEST(text_pieces, a_lone_cr_or_0x1a_among_clean_lines_is_dropped) {
  scratch_dir dir;
  const std::string split = "Title=Navi\rgational Updates\r\n";
  const std::string split_by_0x1a = "Title=Navi\x1Agational Updates\r\n";
  const std::string shifted = std::string(77, 'x') + "\r" + "xTitle=Navigational Updates\r\n";
  for (const std::size_t lead : {0, 1, 63, 64, 100, 4000, 65500, 65530, 70000, 131072}) {
    for (const std::size_t offset : {0, 7, 30, 61}) {
      for (const std::string* tail : {&split, &split_by_0x1a, &shifted}) {
        std::string cfg;
        while (cfg.size() < lead) cfg += "[Area.01]\r\nTitle=x\r\nLayer=1\r\n";
        cfg += std::string(offset, 'y') + "\r\n" + *tail + "Layer=2\r\n";
        SCOPED_TRACE("lead " + std::to_string(lead) + ", offset " + std::to_string(offset));
        write_file("scenery.cfg", cfg);
        check_backup_copy(cfg);
      }
    }
  }
}

// The look at the end of the list: the mark of an area appended last is
// found however the file's size meets the blocks, 0x1A bytes around it or
// not; one in a line that began before the last two blocks, and none at all
// are left to the reading line by line.
TEST(text_pieces, the_mark_at_the_end_is_found_by_one_read) {
  scratch_dir dir;
  const std::string area =
      "\r\n\r\n[Area.9]\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\nLayer=9\r\n";
  const std::string line = "[Area.01]\r\nTitle=x\r\nLayer=1\r\n";
  const auto list_of = [&](std::size_t size) {
    std::string s;
    while (s.size() < size) s += line;
    return s.substr(0, size) + "\r\n";
  };
  const struct {
    std::string name, cfg;
    bool found;
  } cases[] = {
      {"small list", list_of(300) + area, true},
      {"mark straddling the last two blocks", list_of(65536 - 40) + area, true},
      {"a short last read", list_of(3 * 65536 - 20) + area, true},
      {"at a block's very end", list_of(2 * 65536 - area.size() - 2) + area, true},
      {"lower case, LF line ends", list_of(1000) + "\ntitle=navigational updates\n", true},
      {"as the second piece of a long line",
       list_of(1000) + std::string(78, 'x') + "Title=Navigational Updates\r\n", true},
      {"a 0x1A before it", list_of(1000) + "\x1A" + area, true},
      {"a 0x1A after it", list_of(1000) + area + "\x1A", true},
      {"a 0x1A inside it", list_of(1000) + "\r\nTitle=Navigational\x1A Updates\r\n", true},
      {"only at the start of a long list", area + list_of(300000), false},
      {"a piece of a line that began before the last two blocks",
       list_of(100) + std::string(78 * 1800, 'x') + "Title=Navigational Updates\r\n", false},
      {"a last line without a line end", list_of(1000) + "Title=Navigational Updates", false},
      {"none", list_of(200000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("scenery.cfg", c.cfg);
    EXPECT_EQ(c.found, ends_with_piece("scenery.cfg", is_registration_mark));
    check_backup_copy(c.cfg);
  }
  EXPECT_FALSE(ends_with_piece("missing.cfg", is_registration_mark));
}

// Lines that meet the end of the first 64 KiB block in each way the reader
// tells apart.
TEST(text_pieces, lines_across_the_block_boundary) {
  scratch_dir dir;
  const std::size_t block = 65536;
  const std::string lead(block - 40, '-');  // one line, ending 40 bytes short
  const struct {
    const char* name;
    std::string tail;  // from 39 bytes before the block's end
  } cases[] = {
      {"a line across", std::string(60, 'a') + "\r\nb\r\n"},
      {"CR LF split by the boundary", std::string(38, 'a') + "\r\nb\n"},
      {"a lone CR at the boundary", std::string(38, 'a') + "\rc\n"},
      {"a LF right at the boundary", std::string(38, 'a') + "\nb"},
      {"0x1A right behind the boundary", std::string(39, 'a') + "\x1A" + "x\n"},
      {"0x1A right before the boundary", std::string(38, 'a') + "\x1A" + "x\n"},
      {"the file ends at the boundary", std::string(39, 'a')},
      {"a last line without a line end", std::string(70, 'a')},
      {"a lone CR inside the next block", std::string(39, 'a') + "\nb\rc\r\nd\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cfg = lead + "\n" + c.tail;
    write_file("scenery.cfg", cfg);
    EXPECT_EQ(plain_pieces(plain_text(cfg)), read_pieces("scenery.cfg"));
    check_backup_copy(cfg);
  }
}

}  // namespace
