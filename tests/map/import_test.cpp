// korvelix-import's maps as a whole program on the real extracts: the map of
// Great Britain from both data sets and one across 180 degrees, drawn by
// Chromium and looked at; their GeoJSON checked against RFC 7946; a map that
// cannot be written leaving nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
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

// The macro is a string literal that the compiler joins with the file name. The tests also expect
// these paths word for word in titles, notes and file fields, so they are passed to the program
// exactly as they stand here.
const std::string ourairports = KORVELIX_REALDATA "/ourairports_navaids_extract.csv";
const std::string earth_nav = KORVELIX_REALDATA "/earth_nav_810_extract.dat";

// Great Britain and Ireland's east, from both data sets: the stations both
// give are there twice.
const std::vector<std::string> britain = {"--box=49.5,-8.5,61,2", ourairports, earth_nav};

struct run_result {
  int status = -1;
  std::string out, err;
};

// Runs the program in dir through the shell and returns its exit status and both outputs. Standard
// input is empty, so a program that asks for something gets end of file instead of waiting.
run_result import(const fs::path& dir, const std::vector<std::string>& args) {
  std::string command =
      "cd " + quoted(dir.string()) + " && " + program_under_test(KORVELIX_IMPORT_BINARY).command();
  for (const std::string& a : args) command += " " + quoted(a);
  // The outputs go beside dir, not into it: draw() lists the folder after its runs and accepts
  // nothing there but the map.
  const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
  command += " < /dev/null > " + quoted(out.string()) + " 2> " + quoted(err.string());
  run_result r;
  r.status = run_shell(command);
  // Line ends become a plain newline, so that the expected texts can be written with \n whatever
  // the program under test puts out.
  r.out = lf_line_ends(read_file(out.string()));
  r.err = lf_line_ends(read_file(err.string()));
  // Without this the two files would show up in a later folder_tree() of the parent folder, and
  // the before and after trees of the test for maps that cannot be written would differ.
  fs::remove(out);
  fs::remove(err);
  return r;
}

// Puts first in front of rest. Both are taken by value, so the caller's list, such as britain,
// stays as it was and can be used for several runs.
std::vector<std::string> with(std::string first, std::vector<std::string> rest) {
  rest.insert(rest.begin(), std::move(first));
  return rest;
}

// The inverse of map_kind_text(), found by trying the kinds one by one. An unknown text fails the
// test but still returns a value, so the remaining features are checked too.
map_kind kind_named(const std::string& text) {
  for (map_kind k : {map_kind::vor, map_kind::ndb, map_kind::ils, map_kind::deactivation})
    if (text == map_kind_text(k)) return k;
  ADD_FAILURE() << "kind " << text;
  return map_kind::vor;
}

// Works as kind_named() does. A state added to map_state has to be added to this list as well, or
// its text is reported as unknown.
map_state state_named(const std::string& text) {
  for (map_state s : {map_state::normal, map_state::duplicate, map_state::side_effect,
                      map_state::refused, map_state::gone})
    if (text == map_state_text(s)) return s;
  ADD_FAILURE() << "state " << text;
  return map_state::normal;
}

// The map's items as the GeoJSON of the same run gives them, each checked
// as RFC 7946 asks: a station, then its box.
std::vector<map_item> items_of(const json& doc) {
  std::vector<map_item> items;
  for (const json& f : doc.at("features")) {
    const json& g = f.at("geometry");
    const json& props = f.at("properties");
    // Checked before the part is looked at, so that approach lines, which give no item, are
    // checked as well.
    const std::string type = check_geometry(g);
    if (props.at("part") == "station") {
      map_item item;
      item.kind = kind_named(props.at("kind"));
      item.state = state_named(props.at("state"));
      item.ident = props.at("ident");
      item.file = props.at("file");
      item.note = props.at("note");
      if (item.state == map_state::refused) {
        EXPECT_NE("", item.note) << item.file << ": no reason";
      }
      // A station without a place has a null geometry, for which check_geometry() returns "null".
      // It is still an item and counts as a row of the table, but visible() leaves it out.
      item.has_position = type == "Point";
      if (item.has_position) {
        // GeoJSON puts the longitude first, the other way round than view.project() takes them.
        item.lon = g.at("coordinates")[0].get<double>();
        item.lat = g.at("coordinates")[1].get<double>();
      }
      items.push_back(item);
    } else if (props.at("part") == "box" && type == "Polygon") {
      // The ring starts at its south-west corner and runs counter-clockwise, so corner 0 gives
      // west and south and corner 2, opposite, gives east and north. A box cut at 180 degrees is a
      // MultiPolygon and does not come here; its item keeps has_box unset.
      const json& ring = g.at("coordinates")[0];
      // A box carries no link to its station here: it belongs to the last station read, so the
      // features' order matters.
      map_item& item = items.back();
      item.has_box = true;
      item.west = ring[0][0].get<double>(), item.south = ring[0][1].get<double>();
      item.east = ring[2][0].get<double>(), item.north = ring[2][1].get<double>();
    }
  }
  return items;
}

// The stations a person sees: each one that no later symbol (marked ones are
// drawn after the others) or later ILS's feather may cover.
std::vector<std::size_t> visible(const std::vector<map_item>& items, const map_view& view) {
  std::vector<std::size_t> order, out;
  // Two passes give the drawing order: first the normal stations, then the marked ones, each group
  // in the order of items. A station may then be covered only by one that comes later in order.
  for (bool marked : {false, true})
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].has_position && (items[i].state != map_state::normal) == marked)
        order.push_back(i);
  for (std::size_t a = 0; a < order.size(); ++a) {
    const map_point p = view.project(items[order[a]].lat, items[order[a]].lon);
    bool covered = false;
    for (std::size_t b = a + 1; b < order.size() && !covered; ++b) {
      const map_item& later = items[order[b]];
      const map_point q = view.project(later.lat, later.lon);
      // The distance is in pixels between the two stations' places. With 20 pixels between them, a
      // station under a later ILS is left out, while one under a later VOR is kept. Leaving out
      // too many is harmless to the colour check, since it looks only at stations sure to be seen.
      covered = std::hypot(p.x - q.x, p.y - q.y) < (later.kind == map_kind::ils ? 37.0 : 12.0);
    }
    if (!covered) out.push_back(order[a]);
  }
  return out;
}

// Where a map shows land and where sea (land_colour or sea_colour).
struct ground_point {
  // A place on the ground with the colour expected there; what names it in the message of a
  // failure. colour has to be the constant land_colour or sea_colour itself, because look_at()
  // compares the pointers to find the opposite colour.
  double lat, lon;
  const char* colour;
  const char* what;
};

// The drawn map: each visible station's colour at its place, the ground
// points, the labels inside the image and apart; how many stations were
// looked at.
std::size_t look_at(const std::string& svg, const png_image& image,
                    const std::vector<map_item>& items, const std::vector<ground_point>& ground) {
  // The view is worked out again from the items of the GeoJSON, by the function of the SVG map
  // itself. The pixels looked up below are right only if those items give the view the program
  // drew with.
  const map_view view = map_svg_view(items);
  const std::vector<label> labels = labels_of(svg);
  const std::vector<std::size_t> seen = visible(items, view);
  for (std::size_t i : seen) {
    const map_item& item = items[i];
    const map_point p = view.project(item.lat, item.lon);
    // The image is rendered at the SVG's own size, so a projected point is a pixel position once
    // its fraction is cut off.
    const rgb at = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
    const rgb want = colour_of(item_colour(item.kind, item.state));
    EXPECT_TRUE(close_to(at, want))
        << item.ident << " " << item.file << " (" << map_state_text(item.state) << ") at " << p.x
        << "," << p.y << ": " << colour_text(at) << ", not " << colour_text(want);
  }
  // Around each ground point (symbols and labels may lie on it) the ground
  // seen is of its colour only.
  for (const ground_point& g : ground) {
    const map_point p = view.project(g.lat, g.lon);
    int right = 0, wrong = 0;
    // A square of 13 by 13 pixels, 169 in all. One pixel of the right colour is enough, but a
    // single one of the other ground colour fails; pixels of symbols and labels count for neither.
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const rgb at = image.at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
        right += close_to(at, colour_of(g.colour), 8);
        wrong += close_to(at, colour_of(g.colour == land_colour ? sea_colour : land_colour), 8);
      }
    EXPECT_TRUE(right > 0 && wrong == 0)
        << g.what << " at " << g.lat << "," << g.lon << ": " << right << " pixels of its colour, "
        << wrong << " of the other";
  }
  EXPECT_FALSE(labels.empty());
  for (std::size_t a = 0; a < labels.size(); ++a) {
    const label& l = labels[a];
    EXPECT_TRUE(l.x0 >= 0 && l.y0 >= 0 && l.x1 <= image.width && l.y1 <= image.height) << l.text;
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      const label& m = labels[b];
      // Two boxes overlap when they do so in both directions. The comparisons are strict, so
      // labels that merely touch pass: one from x 10 to 50 and another from 50 to 90 do not
      // overlap.
      EXPECT_FALSE(l.x0 < m.x1 && m.x0 < l.x1 && l.y0 < m.y1 && m.y0 < l.y1)
          << "labels " << l.text << " and " << m.text << " overlap";
    }
  }
  // The caller can require a least number of stations, as a map where nearly everything is covered
  // would otherwise pass with hardly any colour checked.
  return seen.size();
}

// A throwaway folder with an empty sim folder in it, where the program runs. draw() has to come
// first in a test that uses svg_, doc_, items_, find() or rendered(), since it fills what they
// read; tests of other outputs call import() directly.
class import_map : public testing::Test {
 protected:
  void SetUp() override { fs::create_directory(sim_); }

  // The map of args as SVG and as GeoJSON, the folder left with the map
  // alone; the status and console of the SVG run compared with the list's.
  void draw(const std::vector<std::string>& args) {
    // The three runs take the same arguments and differ in their output option alone, so the list
    // serves as the yardstick for both maps: status and messages must agree.
    const run_result list = import(sim_, with("--list", args));
    const run_result map = import(sim_, with("--map=" + svg_path_, args));
    EXPECT_EQ(list.status, map.status) << map.err;
    EXPECT_EQ(list.err, map.err);
    const run_result geojson = import(sim_, with("--geojson", args));
    EXPECT_EQ(list.status, geojson.status);
    EXPECT_EQ(list.err, geojson.err);
    // Compared after both map runs, so neither a temporary file nor a station file of either may
    // be left in the folder.
    EXPECT_EQ(std::vector<std::string>{"map.svg"}, names(sim_)) << "more than the map written";
    svg_ = read_file(svg_path_);
    doc_ = json::parse(geojson.out);
    items_ = items_of(doc_);
    // Each row of the table is a station of the map.
    std::size_t rows = 0;
    // Looks at the start of the line after each newline, which passes over the very first line.
    // After the last newline at equals the text's size, which compare() still allows: it compares
    // an empty piece and finds no match. Lines of another kind, such as a de-activation, are not
    // counted.
    for (std::size_t at = 0; (at = list.out.find('\n', at)) != std::string::npos;) {
      ++at;
      for (const char* kind : {"VOR ", "NDB ", "ILS "}) rows += list.out.compare(at, 4, kind) == 0;
    }
    EXPECT_EQ(rows, items_.size());
    EXPECT_EQ("The map of " + std::to_string(items_.size()) + " selected stations is in " +
                  svg_path_ + ".\n",
              map.out);
  }

  // The paths of everything below dir, folders included, relative to it. The iterator promises no
  // order, so a comparison with a list of several names would need sorting first.
  static std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      out.push_back(fs::relative(e.path(), dir).string());
    return out;
  }

  // The map parsed by xmllint and drawn by Chromium; false when they are
  // missing (the test is then skipped, or failed where they must be there).
  bool rendered(png_image& image) {
    const std::string xmllint = tool_path("xmllint"), chromium = tool_path("chromium");
    if (xmllint.empty() || chromium.empty()) return false;
    // With --noout xmllint prints no document and its status tells whether the SVG is well-formed
    // XML.
    EXPECT_EQ(run_shell(quoted(xmllint) + " --noout " + quoted(svg_path_)), 0);
    const std::string png_path = (work_.path() / "map.png").string();
    // render() gives back an error text, empty when it worked. The size is read from the SVG, so
    // that the coordinates of map_view can be used as pixels of the picture.
    EXPECT_EQ(
        render(chromium, svg_path_, png_path, svg_size(svg_, "width"), svg_size(svg_, "height")),
        "");
    std::string error;
    image = read_png(read_file(png_path), error);
    EXPECT_EQ(error, "");
    return error.empty();
  }

  // The ident alone is not enough, as both data sets may hold the same station: file_start tells
  // them apart, by the file to be written or by the input and its line. The first match is
  // returned, or null. The pointer goes into items_ and is no longer valid after another draw().
  const map_item* find(const std::string& ident, const std::string& file_start) const {
    for (const map_item& item : items_)
      if (item.ident == ident && item.file.compare(0, file_start.size(), file_start) == 0)
        return &item;
    return nullptr;
  }

  // The order of these members matters: sim_ is built from work_ and svg_path_ from sim_, and
  // members are initialised in the order they are declared.
  throwaway_dir work_{"import-map"};
  const fs::path sim_ = work_.path() / "sim";
  const std::string svg_path_ = (sim_ / "map.svg").string();
  std::string svg_;
  json doc_;
  std::vector<map_item> items_;
};

// A macro and not a function, because FAIL() and GTEST_SKIP() return from the function they stand
// in, which has to be the test itself. The do-while makes it one statement, fit to follow an if
// without braces.
#define SKIP_WITHOUT_BROWSER()                                                         \
  do {                                                                                 \
    if (tools_required())                                                              \
      FAIL() << "xmllint or chromium is missing (Debian: libxml2-utils, "              \
                "chromium)";                                                           \
    GTEST_SKIP() << "SKIPPED: xmllint or chromium is missing (Debian: libxml2-utils, " \
                    "chromium)";                                                       \
  } while (false)

TEST_F(import_map, britain_from_both_data_sets_shows_each_station_and_marks_the_second_of_two) {
  draw(britain);
  // A floor, not an exact count: it makes sure that the checks below run over a real crowd of
  // stations.
  ASSERT_GT(items_.size(), 400u);
  const json& title = doc_.at("title");
  EXPECT_EQ(ourairports + ", " + earth_nav, title.at("inputs"));
  EXPECT_EQ("--box=49.5,-8.5,61,2", title.at("selection"));
  // One station, one file: the second of two rows of a station is its
  // duplicate, not written.
  std::size_t vors = 0, ndbs = 0, ilss = 0, duplicates = 0;
  for (const map_item& item : items_) {
    EXPECT_NE(map_state::refused, item.state) << item.file;
    // The extracts have no refused row in this box, so whatever is not a duplicate counts as
    // written and as new.
    const bool written = item.state != map_state::duplicate;
    duplicates += !written;
    vors += written && item.kind == map_kind::vor;
    ndbs += written && item.kind == map_kind::ndb;
    ilss += written && item.kind == map_kind::ils;
  }
  EXPECT_GT(duplicates, 100u);
  // The duplicates stand apart from the kinds: the numbers of VORs, NDBs and ILSs add up to the
  // new ones alone.
  EXPECT_EQ(std::to_string(vors) + " VORs, " + std::to_string(ndbs) + " NDBs, " +
                std::to_string(ilss) + " ILSs: " + std::to_string(vors + ndbs + ilss) + " new, " +
                std::to_string(duplicates) + " duplicates",
            title.at("counts"));
  // The bytes C2 B7 are the middle dot in UTF-8. The search ends with the dot after the counts, so
  // what follows them in the title is left open.
  EXPECT_NE(
      svg_.find("<title>" + ourairports + ", " + earth_nav + "\n--box=49.5,-8.5,61,2 \xC2\xB7 " +
                title.at("counts").get<std::string>() + " \xC2\xB7 "),
      std::string::npos);
  // London's VOR from OurAirports is written; earth_nav.dat's, the same
  // station, is marked as its duplicate at its own place.
  const map_item* first = find("LON", "lon-vor");
  // A duplicate has no file of its own to be written, so its file field names the input and the
  // line it came from.
  const map_item* second = find("LON", earth_nav + ":491");
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_EQ(map_state::normal, first->state);
  EXPECT_EQ(map_state::duplicate, second->state);
  // A position of 0 means that the note begins with this text, which points to the row of the
  // station that was kept; the rest of the note is not compared.
  EXPECT_EQ(0u, second->note.find("of " + ourairports + ":261: ")) << second->note;
  EXPECT_NEAR(51.4872, second->lat, 0.001);
  EXPECT_NEAR(-0.4667, second->lon, 0.001);
  EXPECT_NE(svg_.find("<title>LON London\nVOR 113.6 MHz\n" + first->file + "</title>"),
            std::string::npos);

  png_image image;
  if (!rendered(image)) SKIP_WITHOUT_BROWSER();
  const std::size_t looked_at = look_at(svg_, image, items_,
                                        {{51.5074, -0.1278, land_colour, "land (London)"},
                                         {55.5, 1.0, sea_colour, "sea (the North Sea)"}});
  EXPECT_GT(looked_at, 80u);
  const map_view view = map_svg_view(items_);
  // look_at() passes over stations that may be covered, so the duplicate's pixel is looked up here
  // in its own right.
  const map_point p = view.project(second->lat, second->lon);
  EXPECT_TRUE(close_to(image.at(static_cast<int>(p.x), static_cast<int>(p.y)),
                       colour_of(item_colour(second->kind, second->state))))
      << "LON of earth_nav.dat is not marked a duplicate";
}

// New Zealand's stations and the Chatham Islands' NDB, east of 180.
TEST_F(import_map, new_zealand_and_the_chatham_islands_make_one_map_across_180) {
  // The box is south, west, north, east. Its west, 166, is greater than its east, -175, which
  // means that it runs across 180 degrees.
  draw({"--box=-48,166,-34,-175", ourairports, earth_nav});
  const map_item* chatham = find("CI", "ci-ndb");
  const map_item* auckland = find("AA", "aa-vor");
  ASSERT_TRUE(chatham != nullptr && auckland != nullptr);
  EXPECT_NEAR(-176.566, chatham->lon, 0.001);
  const map_view view = map_svg_view(items_);
  EXPECT_LT(view.width, 1201.0);
  // Eastwards from 166 to -175 is 19 degrees; the other way round the globe it would be 341.
  EXPECT_LT(view.east - view.west, 30.0) << "the view goes round the other way";
  const map_point a = view.project(auckland->lat, auckland->lon);
  const map_point c = view.project(chatham->lat, chatham->lon);
  // By number alone the Chatham Islands' longitude, about -176.6, is far less than Auckland's, so
  // this holds only if the projection carries on past 180.
  EXPECT_GT(c.x, a.x + 100) << "Chatham Islands are not east of Auckland";
  for (const json& f : doc_.at("features"))
    if (f.at("properties").at("part") == "box") {
      const std::string type = f.at("geometry").at("type");
      EXPECT_TRUE(type == "Polygon" || type == "MultiPolygon") << type;
    }

  png_image image;
  if (!rendered(image)) SKIP_WITHOUT_BROWSER();
  look_at(svg_, image, items_,
          {{-43.53, 172.2, land_colour, "land (Canterbury)"},
           {-44.5, -179.0, sea_colour, "sea (east of 180)"}});
  const map_point p = view.project(chatham->lat, chatham->lon);
  EXPECT_TRUE(close_to(image.at(static_cast<int>(p.x), static_cast<int>(p.y)),
                       colour_of(item_colour(chatham->kind, chatham->state))));
}

// An ILS written alone, whose box holds a VOR of the same section.
TEST_F(import_map, marks_a_station_whose_box_holds_another_the_run_does_not_write) {
  const std::string csv = (work_.path() / "stations.csv").string();
  write_file(csv,
             "type,ident,name,latitude,longitude,frequency,range_nm,magvar,altitude_m,localizer,"
             "glideslope,code,deactivate,file\n"
             "ILS,IXY,Runway 09,51.00000,0.00000,110.30,18,1.0,20,90,3.00,0,,\n"
             "VOR,XYV,Beside it,51.00050,0.00050,114.00,130,1.0,20,,,0,,\n");
  // The type leaves the VOR out of the run, and that is what makes it a side effect: the ILS's box
  // holds a station that this run does not write.
  draw({"--type=ils", csv});
  ASSERT_EQ(1u, items_.size());
  EXPECT_EQ(map_state::side_effect, items_[0].state);
  EXPECT_EQ("its box holds VOR XYV (" + csv + ":3)", items_[0].note);
  // The one station is counted twice, as new and as side effect, because it would be written and
  // is marked as well.
  EXPECT_EQ("1 ILS: 1 new, 1 side effect", doc_.at("title").at("counts"));
  png_image image;
  if (!rendered(image)) SKIP_WITHOUT_BROWSER();
  const map_view view = map_svg_view(items_);
  const map_point p = view.project(items_[0].lat, items_[0].lon);
  EXPECT_TRUE(close_to(image.at(static_cast<int>(p.x), static_cast<int>(p.y)),
                       colour_of(item_colour(map_kind::ils, map_state::side_effect))));
}

// What the record holds and the inputs no longer do: gone, and removed with
// --remove; each at the place its record line gives.
TEST_F(import_map, marks_the_recorded_stations_gone_from_the_inputs_or_to_be_removed) {
  fs::create_directories(sim_ / "scenedb" / "scenery");
  fs::copy_file(KORVELIX_REALDATA "/scenery_fsw_alts5.cfg", sim_ / "scenery.cfg");
  const std::string head =
      "type,ident,name,latitude,longitude,frequency,range_nm,magvar,altitude_m,localizer,"
      "glideslope,code,deactivate,file\n";
  const std::string aaa = "VOR,AAA,First,51.00000,0.00000,114.00,130,1.0,20,,,0,,\n";
  const std::string both = (work_.path() / "both.csv").string();
  const std::string one = (work_.path() / "one.csv").string();
  write_file(both, head + aaa + "VOR,BBB,Second,52.00000,1.00000,115.00,130,1.0,20,,,0,,\n");
  write_file(one, head + aaa);
  // A run without an output option does write the files and the record that the cases below depend
  // on, hence the ASSERT.
  ASSERT_EQ(0, import(sim_, {both}).status);
  // The cases ask for GeoJSON, which must change nothing in the folder, not even where the counts
  // speak of replaced or removed stations.
  const auto before = folder_tree(sim_);
  const struct {
    // The first case gives an input that still holds AAA but not BBB: AAA is replaced and BBB
    // gone. The second names no input and removes AAA, so BBB is not in its counts.
    std::vector<std::string> args;
    const char* counts;
    const char* ident;
    const char* note;
  } cases[] = {{{"--geojson", one},
                "1 VOR: 0 new, 1 replaced, 1 gone",
                "BBB",
                "no input holds it any more (recorded from "},
               {{"--geojson", "--remove", "--ident=AAA"},
                "nothing to write: 0 new, 1 removed",
                "AAA",
                "its files would be removed (recorded from "}};
  for (const auto& c : cases) {
    const run_result r = import(sim_, c.args);
    EXPECT_EQ(0, r.status) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(c.counts, doc.at("title").at("counts"));
    const std::vector<map_item> items = items_of(doc);
    const map_item* marked = nullptr;
    for (const map_item& item : items)
      if (item.ident == c.ident) marked = &item;
    ASSERT_NE(nullptr, marked) << c.ident;
    EXPECT_EQ(map_state::gone, marked->state);
    // The expected notes stop at the open bracket, since what follows tells of the record and is
    // not compared.
    EXPECT_EQ(0u, marked->note.find(c.note)) << marked->note;
    EXPECT_EQ(std::string(c.ident) == "BBB" ? 52.0 : 51.0, marked->lat);
    EXPECT_EQ(before, folder_tree(sim_)) << "a file changed";
  }
}

TEST_F(import_map, says_which_files_it_would_replace_and_why_a_row_is_refused) {
  fs::create_directories(sim_ / "scenedb" / "scenery");
  // The content does not matter, only that a file already stands where BPK's would be written.
  write_file((sim_ / "scenedb" / "scenery" / "bpk-vor.bgl").string(), "an older file");
  // TM, the Ecuadorian NDB on 163 kHz, is below the band.
  const run_result r = import(sim_, {"--geojson", "--ident=BPK,TM", ourairports});
  // One refused row is enough for status 1, although BPK could be written and the whole map is put
  // out.
  EXPECT_EQ(1, r.status);
  const json doc = json::parse(r.out);
  EXPECT_EQ("--ident=BPK,TM", doc.at("title").at("selection"));
  EXPECT_EQ("1 VOR: 0 new, 1 replaced, 1 refused", doc.at("title").at("counts"));
  std::map<std::string, std::string> notes;
  for (const json& f : doc.at("features"))
    if (f.at("properties").at("part") == "station")
      notes[f.at("properties").at("ident")] = f.at("properties").at("note");
  EXPECT_EQ("replaces the file there", notes["BPK"]);
  EXPECT_EQ("frequency 163 kHz: NDBs take 200 to 999 kHz", notes["TM"]);
  // "Replaced" in the counts tells what a writing run would do; this run must leave the file as it
  // is.
  EXPECT_EQ("an older file", read_file((sim_ / "scenedb" / "scenery" / "bpk-vor.bgl").string()));
}

TEST_F(import_map, draws_each_kind_of_the_station_template_with_its_box_and_the_ils_course) {
  const run_result r = import(sim_, {"--geojson", KORVELIX_TEMPLATE});
  EXPECT_EQ(0, r.status) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_EQ("1 VOR, 1 NDB, 1 ILS, 1 de-activation: 4 new", doc.at("title").at("counts"));
  std::map<std::string, std::string> parts;  // ident: its parts' geometries
  for (const json& f : doc.at("features")) {
    const json& props = f.at("properties");
    // A reference into the map, created empty for a new station. The geometries are appended in
    // the order of the features, so the test also fixes that order: point, box, then approach
    // line.
    std::string& p =
        parts[props.at("ident").get<std::string>() + " " + props.at("kind").get<std::string>() +
              " " + props.at("file").get<std::string>()];
    p += (p.empty() ? "" : ", ") + check_geometry(f.at("geometry"));
    if (props.at("part") == "approach") {
      EXPECT_EQ(270, props.at("course").get<double>());
    }
  }
  const std::map<std::string, std::string> want = {
      {"LON VOR lon-vor.bgl", "Point, Polygon"},
      {"AQ NDB aq-ndb.bgl", "Point, Polygon"},
      {"ILL ILS ill-ils.bgl", "Point, Polygon, LineString"},
      {"OLD de-activation old-ndb-off.bgl", "Point, Polygon"}};
  // Whole maps are compared, so a station too many fails as well as a missing one, and so does an
  // approach line for anything but the ILS.
  EXPECT_EQ(want, parts);
}

TEST_F(import_map, a_map_that_cannot_be_written_is_a_message_and_status_2_and_leaves_nothing) {
  // A folder of the map's name, which a file cannot take the place of.
  fs::create_directory(work_.path() / "taken.svg");
  // The program gets a copy as its input, so that the extract shared by the other tests is not at
  // stake if the map were written over it.
  fs::copy_file(ourairports, work_.path() / "navaids.csv");
  const struct {
    const char* target;
    const char* message;
  } cases[] = {{"no/such/folder/map.svg", "cannot be written"},
               {"taken.svg", "may not be replaced"},
               {"navaids.csv", "is one of the input files: not written"}};
  for (const auto& c : cases) {
    const std::string target = (work_.path() / c.target).string();
    const auto before = folder_tree(work_.path());
    // The input is given relative to the sim folder and the target as a full path. For navaids.csv
    // these are two spellings of one file, so comparing the texts of the arguments would not find
    // the clash.
    const run_result r = import(sim_, {"--map=" + target, "--country=GB", "../navaids.csv"});
    EXPECT_EQ(2, r.status) << c.target;
    EXPECT_EQ("", r.out);
    EXPECT_EQ("korvelix-import: the map " + target + " " + c.message + "\n", r.err);
    EXPECT_EQ(before, folder_tree(work_.path())) << c.target << ": a file was left";
  }
}

TEST_F(import_map, is_one_output_of_a_run_and_needs_its_file) {
  const std::string both = "--list, --json, --answers, --map and --geojson exclude each other";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {{{"--map=m.svg", "--list"}, both},
               {{"--geojson", "--json"}, both},
               {{"--geojson", "--map=m.svg"}, both},
               {{"--map="}, "--map takes the name of the SVG file to write"}};
  for (const auto& c : cases) {
    const run_result r = import(sim_, with(ourairports, c.args));
    EXPECT_EQ(2, r.status) << c.args[0];
    EXPECT_EQ("", r.out);
    // The usage text follows the message; the comparison covers its first word and leaves its
    // wording free.
    EXPECT_EQ(0u, r.err.find("korvelix-import: " + c.message + "\nUsage: ")) << r.err;
    // The program runs in sim_, so a map written in spite of the message would appear there as
    // m.svg.
    EXPECT_TRUE(fs::is_empty(sim_));
  }
}

}  // namespace
