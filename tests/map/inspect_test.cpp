// korvelix-inspect's maps as a whole program: a throwaway simulator folder
// with files that korvelix writes, the map drawn by Chromium and looked at,
// the GeoJSON checked against RFC 7946, and a map that cannot be written
// leaving nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "browser.h"
#include "geojson_check.h"
#include "map/map_style.h"
#include "map/svg_map.h"
#include "png_image.h"
#include "support/program.h"
#include "support/support.h"
#include "svg_read.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A korvelix run: its answers, and where the file's NavAid (or box) lies.
struct station {
  const char* file;
  // What would be typed at the prompts, one answer a line. West of Greenwich by less than a degree
  // the minus sits on the zero: -0, 28, 0 is 28 minutes west, or -28 / 60.0 = -0.4667 degrees.
  const char* answers;
  // The same place as in answers, worked out in degrees: 51, 29, 14 is 51 + 29/60 + 14/3600 =
  // 51.4872. Whoever changes one has to change the other, since the map is looked at here.
  double lat, lon;
  map_kind kind;
  map_state state;  // what the map marks
};

// LON and LCY each with a de-activation of VOR and ILS on top: LONOFF's box
// holds the VOR and is marked, LCYOFF's holds only an NDB, another section.
// BAD is made damaged below, and SHORT is BAD cut short.
const station stations[] = {
    {"lon", "1\n51\n29\n14\n-0\n28\n0\n113.60\nn\n130\n-2.243\n34\nLON\nLondon\n0\ny\nlon\n",
     51.0 + 29 / 60.0 + 14 / 3600.0, -28 / 60.0, map_kind::vor, map_state::normal},
    {"lonoff", "1\n51\n29\n15\n-0\n28\n1\n113.60\ny\ny\nlonoff\n", 51.0 + 29 / 60.0 + 15 / 3600.0,
     -(28 / 60.0 + 1 / 3600.0), map_kind::deactivation, map_state::side_effect},
    {"lcy", "3\n51\n30\n15\n0\n4\n3\n322\nn\n10\n6\nLCY\nCity\ny\nlcy\n",
     51.0 + 30 / 60.0 + 15 / 3600.0, 4 / 60.0 + 3 / 3600.0, map_kind::ndb, map_state::normal},
    {"lcyoff", "1\n51\n30\n15\n0\n4\n3\n113.60\ny\ny\nlcyoff\n", 51.0 + 30 / 60.0 + 15 / 3600.0,
     4 / 60.0 + 3 / 3600.0, map_kind::deactivation, map_state::normal},
    {"stn",
     "2\n51\n53\n0\n0\n14\n0\n110.50\nn\n18\n-1.0\n106\n220\n3.00\nISX\nSTANSTED 22\n0\ny\nstn\n",
     51.0 + 53 / 60.0, 14 / 60.0, map_kind::ils, map_state::normal},
    {"bad", "1\n51\n40\n0\n-0\n40\n0\n115.00\nn\n50\n-2\n100\nBAD\nBroken\n0\ny\nbad\n",
     51.0 + 40 / 60.0, -40 / 60.0, map_kind::vor, map_state::damaged},
};

struct run_result {
  int status = -1;
  std::string out, err;
};

// prefix: words in front of the program, e.g. to run it as another user.
run_result run_in(const fs::path& dir, const std::string& binary,
                  const std::vector<std::string>& args, const std::string& input = "/dev/null",
                  const std::string& prefix = "") {
  // prefix goes in unquoted, as it is several words for the shell to split; the folder, the
  // program and its arguments are quoted.
  std::string command = "cd " + quoted(dir.string()) + " && " + prefix + quoted(binary);
  for (const std::string& a : args) command += " " + quoted(a);
  // The outputs go beside dir and stay there after the run. A test that compares the trees of the
  // parent folder has to leave them out.
  const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
  // The shell opens these files before it starts what prefix and binary name, so a program run as
  // another user needs no right to create them.
  command += " < " + quoted(input) + " > " + quoted(out.string()) + " 2> " + quoted(err.string());
  run_result r;
  r.status = run_shell(command);
  r.out = read_file(out.string());
  r.err = read_file(err.string());
  return r;
}

run_result inspect(const fs::path& sim, const std::vector<std::string>& args,
                   const std::string& prefix = "") {
  return run_in(sim, KORVELIX_INSPECT_BINARY, args, "/dev/null", prefix);
}

// The simulator folder "sim" in work, with the stations' files.
fs::path make_folder(const fs::path& work) {
  const fs::path sim = work / "sim";
  // The runs change a copy, so that the sample stays as it is for other tests.
  fs::copy(KORVELIX_SAMPLE, sim, fs::copy_options::recursive);
  // Takes the placeholder out, leaving the folder to the station files alone.
  fs::remove(sim / "scenedb" / "scenery" / ".keep");
  for (const station& s : stations) {
    const std::string answers = (work / "answers").string();
    write_file(answers, s.answers);
    // The files are made by korvelix itself, fed with the answers as its standard input, and not
    // kept ready in the test data.
    const run_result r = run_in(sim, KORVELIX_BINARY, {}, answers);
    EXPECT_EQ(0, r.status) << s.file << "\n" << r.out << r.err;
  }
  const fs::path folder = sim / "scenedb" / "scenery";
  std::string bytes = read_file((folder / "bad.bgl").string());
  // One byte is changed in the otherwise whole file; the GeoJSON test expects the damage to be
  // reported at this very offset.
  bytes[18] = '\x01';
  write_file((folder / "bad.bgl").string(), bytes);
  // Cut from the bytes already changed. This file has no entry in stations[], so the folder holds
  // seven files while the test knows the places of six.
  write_file((folder / "short.bgl").string(), bytes.substr(0, 200));
  return sim;
}

// The map's items as the test knows them: each station and its box, as
// korvelix writes it (0.002 degrees of latitude and 0.003 of longitude to
// each side).
std::vector<map_item> known_items() {
  // The items keep the order of stations[], so one index serves both lists, as the picture test
  // needs for its messages and its two fixed looks.
  std::vector<map_item> items;
  for (const station& s : stations) {
    map_item item;
    item.kind = s.kind;
    item.state = s.state;
    item.lat = s.lat, item.lon = s.lon;
    item.has_box = true;
    item.south = s.lat - 0.002, item.north = s.lat + 0.002;
    item.west = s.lon - 0.003, item.east = s.lon + 0.003;
    items.push_back(item);
  }
  return items;
}

// The colour a person sees at a station: that of the last one drawn there,
// marked ones after the others.
rgb seen_colour(const std::vector<map_item>& items, const map_view& view, std::size_t i) {
  const map_point p = view.project(items[i].lat, items[i].lon);
  const map_item* top = nullptr;
  for (bool marked : {false, true}) {
    for (const map_item& other : items) {
      const map_point q = view.project(other.lat, other.lon);
      // Symbols closer than 3 pixels count as drawn on the same spot. The last match wins, and as
      // the marked stations come in the second pass they win over the normal ones. top cannot stay
      // null: station i itself is at distance 0 and falls into one of the passes.
      if ((other.state != map_state::normal) == marked && std::hypot(p.x - q.x, p.y - q.y) < 3.0)
        top = &other;
    }
  }
  return colour_of(item_colour(top->kind, top->state));
}

class inspect_map : public testing::Test {
 protected:
  throwaway_dir work_{"inspect-map"};
};

TEST_F(inspect_map, shows_each_file_at_its_place_with_side_effects_and_damage_marked) {
  const fs::path sim = make_folder(work_.path());
  const std::string svg_path = (work_.path() / "folder.svg").string();
  // An older map in its place is not in the way: the run has to replace it, and the SVG read back
  // below must be the new one.
  write_file(svg_path, "an older map");
  const run_result r = inspect(sim, {"--map=" + svg_path});
  EXPECT_EQ(1, r.status) << r.err;  // two files are damaged
  EXPECT_EQ("", r.err);
  // The kinds and the damaged files add up to seven: 1 + 1 + 1 + 2 + 2. The side effect is one of
  // the de-activations counted again, and BAD counts as damaged, not as a VOR.
  const std::string counts =
      "7 files: 1 VOR, 1 ILS, 1 NDB, 2 de-activations, 1 side effect, 2 damaged";
  EXPECT_EQ("The map of " + counts + " is in " + svg_path + ".\n", r.out);
  // The new map is first written under this name beside the old one; nothing of it may remain once
  // the map is in place.
  EXPECT_FALSE(fs::exists(svg_path + ".korvelix-new"));
  const std::string svg = read_file(svg_path);
  EXPECT_NE(svg.find("scenedb/scenery</text>"), std::string::npos);
  EXPECT_NE(svg.find("every .bgl file of the folder \xC2\xB7 " + counts + " \xC2\xB7 "),
            std::string::npos);
  EXPECT_NE(svg.find("<title>LON London\nVOR 113.6 MHz\nscenedb/scenery/lon.bgl</title>"),
            std::string::npos);
  // The station's tooltip names its file and, on a line of its own, why it is marked, so the text
  // ties LONOFF's box to the VOR it holds.
  EXPECT_NE(svg.find("<title>lonoff switches off VOR/ILS\nde-activation\n"
                     "scenedb/scenery/lonoff.bgl\nside effect: its box holds LON "
                     "(scenedb/scenery/lon.bgl)</title>"),
            std::string::npos);

  const std::string xmllint = tool_path("xmllint"), chromium = tool_path("chromium");
  if ((xmllint.empty() || chromium.empty()) && tools_required())
    FAIL() << "xmllint or chromium is missing (Debian: libxml2-utils, chromium)";
  if (xmllint.empty() || chromium.empty())
    GTEST_SKIP() << "SKIPPED: xmllint or chromium is missing (Debian: libxml2-utils, chromium)";
  EXPECT_EQ(run_shell(quoted(xmllint) + " --noout " + quoted(svg_path)), 0);
  const std::string png_path = (work_.path() / "folder.png").string();
  const int width = svg_size(svg, "width"), height = svg_size(svg, "height");
  // The picture is made at the SVG's own width and height, so that the view's coordinates are
  // pixel positions below.
  ASSERT_EQ(render(chromium, svg_path, png_path, width, height), "");
  std::string error;
  const png_image image = read_png(read_file(png_path), error);
  ASSERT_EQ(error, "");
  const std::vector<map_item> items = known_items();
  // Worked out from the places known to the test and not from the program's output. A station
  // drawn at a wrong place therefore shows up as a wrong colour at the right one.
  const map_view view = map_svg_view(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const map_point p = view.project(items[i].lat, items[i].lon);
    const rgb seen = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
    // Two pairs of stations lie on top of each other, so the colour wanted is that of the topmost
    // symbol there, not necessarily that of station i.
    const rgb want = seen_colour(items, view, i);
    EXPECT_TRUE(close_to(seen, want)) << stations[i].file << " at " << p.x << "," << p.y << ": "
                                      << colour_text(seen) << ", not " << colour_text(want);
  }
  // Where the boxes hold another station of their section, and where not.
  EXPECT_TRUE(close_to(seen_colour(items, view, 0), colour_of("#b000e0")));
  // Index 2 is LCY. LCYOFF lies on the same place and is not marked; it covers the NDB just
  // because it comes later in the list.
  EXPECT_TRUE(close_to(seen_colour(items, view, 2),
                       colour_of(item_colour(map_kind::deactivation, map_state::normal))));
}

TEST_F(inspect_map, geojson_is_rfc_7946_with_a_feature_per_file_and_its_box) {
  const fs::path sim = make_folder(work_.path());
  const auto before = folder_tree(sim);
  const run_result r = inspect(sim, {"--geojson"});
  // The two damaged files make the status 1, yet the output is complete and standard error stays
  // empty.
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(before, folder_tree(sim)) << "a file changed";
  const json doc = json::parse(r.out);
  ASSERT_EQ(doc.at("type"), "FeatureCollection");
  // Keyed by file and not by ident, since a damaged file may not give one that can be relied on.
  std::map<std::string, std::string> state, note;  // by file, of its station
  int boxes = 0, lines = 0;
  for (const json& f : doc.at("features")) {
    const json& g = f.at("geometry");
    const json& props = f.at("properties");
    if (props.at("part") == "station") {
      state[props.at("file")] = props.at("state");
      note[props.at("file")] = props.at("note");
      // A file too damaged to give its place is still a feature, with a null geometry that has no
      // coordinates to check.
      if (!g.is_null()) check_position(g.at("coordinates"));
    } else if (g.at("type") == "Polygon") {
      ++boxes;
      const json& ring = g.at("coordinates").at(0);
      // Four corners and the first one again, which closes the ring.
      ASSERT_EQ(ring.size(), 5u);
      check_ring(ring);
    } else if (g.at("type") == "LineString") {
      ++lines;
      // STN holds the only ILS, so any approach line has to be its own, with the course of 220
      // given in its answers.
      EXPECT_EQ(props.at("ident"), "ISX");
      EXPECT_NEAR(props.at("course").get<double>(), 220.0, 0.01);
      for (const json& p : g.at("coordinates")) check_position(p);
    }
  }
  const std::string folder = "scenedb/scenery/";
  const std::map<std::string, std::string> want = {
      {folder + "bad.bgl", "damaged"},        {folder + "lcy.bgl", "normal"},
      {folder + "lcyoff.bgl", "normal"},      {folder + "lon.bgl", "normal"},
      {folder + "lonoff.bgl", "side effect"}, {folder + "short.bgl", "damaged"},
      {folder + "stn.bgl", "normal"}};
  // The maps are compared as a whole: each of the seven files has to be there, the damaged ones
  // included, and nothing else.
  EXPECT_EQ(want, state);
  EXPECT_EQ(0u, note[folder + "bad.bgl"].find("at offset 18: ")) << note[folder + "bad.bgl"];
  EXPECT_EQ("its box holds LON (scenedb/scenery/lon.bgl)", note[folder + "lonoff.bgl"]);
  EXPECT_GE(boxes, 6);  // each whole file's exclusion box
  EXPECT_EQ(lines, 1);
}

TEST_F(inspect_map, files_named_are_the_map_and_their_side_effects_among_them) {
  const fs::path sim = make_folder(work_.path());
  // LONOFF is named first, and the features follow the order of the arguments, so feature 0 below
  // is its station.
  const std::vector<std::string> names = {"scenedb/scenery/lonoff.bgl", "scenedb/scenery/lon.bgl"};
  run_result r = inspect(sim, {"--geojson", names[0], names[1]});
  // Neither of the files named is damaged, so the status is 0 although the folder holds two that
  // are.
  EXPECT_EQ(0, r.status) << r.err;
  json doc = json::parse(r.out);
  EXPECT_EQ(names[0] + ", " + names[1], doc.at("title").at("inputs"));
  EXPECT_EQ("the files named", doc.at("title").at("selection"));
  EXPECT_EQ("2 files: 1 VOR, 1 de-activation, 1 side effect", doc.at("title").at("counts"));
  EXPECT_EQ("side effect", doc.at("features").at(0).at("properties").at("state"));
  // Without the VOR its box holds nothing of theirs.
  r = inspect(sim, {"--geojson", names[0]});
  EXPECT_EQ(0, r.status) << r.err;
  doc = json::parse(r.out);
  EXPECT_EQ("normal", doc.at("features").at(0).at("properties").at("state"));
}

TEST_F(inspect_map, a_map_that_cannot_be_written_fails_and_leaves_nothing) {
  const fs::path sim = make_folder(work_.path());
  fs::create_directory(work_.path() / "taken.svg");
  const struct {
    const char* target;
    const char* message;
  } cases[] = {{"no/such/folder/map.svg", "cannot be written"},
               {"taken.svg", "may not be replaced"}};
  for (const auto& c : cases) {
    const std::string target = (work_.path() / c.target).string();
    // make_folder() has already run programs, so this tree holds their stdout and stderr files
    // too.
    const auto before = folder_tree(work_.path());
    const run_result r = inspect(sim, {"--map=" + target});
    EXPECT_EQ(2, r.status) << c.target;
    EXPECT_EQ("", r.out);
    EXPECT_EQ("korvelix-inspect: the map " + target + " " + c.message + "\n", r.err);
    auto after = folder_tree(work_.path());
    // Every run writes these two anew, so they may differ without the program having left
    // anything. They are taken out of both trees before the comparison.
    after.erase("stdout"), after.erase("stderr");
    auto was = before;
    was.erase("stdout"), was.erase("stderr");
    EXPECT_EQ(was, after) << c.target << ": a file was left";
  }
}

TEST_F(inspect_map, an_older_map_stays_whole_where_the_new_one_cannot_be_made) {
  // Root is needed to switch to another user, and the test cannot do without that: root itself may
  // create files whatever the folder's permissions say.
  if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
    GTEST_SKIP() << "needs root and setpriv to run as an unprivileged user";
  const fs::path sim = make_folder(work_.path());
  const fs::path locked = work_.path() / "locked", old = locked / "old.svg";
  fs::create_directory(locked);
  write_file(old.string(), "an older map");
  // The map itself may be written, but no temporary file beside it made.
  fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read |
                           fs::perms::others_write);
  // The owner has full rights and others may list and enter the folder, but not create a file in
  // it.
  fs::permissions(locked, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  // The unprivileged user has to get through the folder above to reach the map. The rights are
  // added to those it has, and without them the run would fail for another reason than the one
  // tested.
  fs::permissions(work_.path(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  const run_result r = inspect(sim, {"--map=" + old.string()},
                               as_nobody(program{KORVELIX_INSPECT_BINARY, ""}).prefix);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("korvelix-inspect: the map " + old.string() + " cannot be written\n", r.err);
  // The old file could have been opened and overwritten in place, but a failure halfway would then
  // have spoilt it. The program has to give up before it touches the map.
  EXPECT_EQ("an older map", read_file(old.string()));
  EXPECT_EQ(1u, folder_tree(locked).size()) << "a file was left beside the map";
}

TEST_F(inspect_map, one_output_a_run_and_a_map_needs_its_file) {
  // An empty folder is enough, as the arguments are refused before any file is looked at.
  fs::create_directories(work_.path() / "sim");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--map"}, "option '--map' needs a file name: --map=FILE.svg"},
      {{"--map="}, "option '--map' needs a file name: --map=FILE.svg"},
      {{"--json", "--map=m.svg"},
       "--json, --geojson and --map each give the whole output: one of them"},
      {{"--geojson", "--json"},
       "--json, --geojson and --map each give the whole output: one of them"},
  };
  for (const auto& c : cases) {
    const run_result r = inspect(work_.path() / "sim", c.args);
    EXPECT_EQ(2, r.status) << c.args[0];
    EXPECT_EQ("", r.out);
    // The whole of standard error is compared, so a second message or any further line fails as
    // well.
    EXPECT_EQ("korvelix-inspect: " + std::string(c.message) +
                  "\nTry 'korvelix-inspect --help' for more information.\n",
              r.err);
    // The name m.svg is relative to the folder the program runs in, so a map written after all
    // would be found here.
    EXPECT_TRUE(fs::is_empty(work_.path() / "sim"));
  }
}

}  // namespace
