// One station as an input file gives it, before it is mapped to the
// dialogue's answers. Every field keeps the text of its column, so that the
// mapping decides alone how a value is read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What the input files hold, told apart by their content.
enum class input_format { ourairports, earth_nav, project_csv };

// What a row is, as far as the mapping needs to know.
enum class row_kind {
  vor,         // OurAirports VOR, VOR-DME, VORTAC; earth_nav row 3; project VOR
  ndb,         // OurAirports NDB, NDB-DME; earth_nav row 2; project NDB
  ils,         // earth_nav row 4 with its row 6; project ILS
  passed_over  // a type without a form in the scenery file
};

struct station {
  input_format format = input_format::ourairports;
  std::size_t file = 0;  // index of the input file
  std::size_t line = 0;  // line of the row in that file, from 1
  row_kind kind = row_kind::passed_over;
  std::string type;  // the row's own type text or code ("VOR-DME", "3", "ILS")
  std::string ident;
  std::string name;                 // UTF-8 as the file holds it (a project CSV: as typed)
  std::string latitude, longitude;  // decimal degrees
  std::string frequency;            // OurAirports kHz; earth_nav 10 kHz or kHz; project as typed
  std::string elevation;            // feet (data sets) or metres as typed (project)
  std::string range;                // nm; empty in OurAirports
  std::string power;                // OurAirports
  std::string variation;            // declared variation, east positive (data sets)
  std::string heading;              // earth_nav row 4: true heading
  std::string magnetic_course;      // earth_nav 1150 on, row 4: whole degrees, or empty
  std::string glideslope;           // earth_nav row 6 field, or the project's angle as typed
  std::string magvar;               // project: as typed at the prompt
  std::string code;                 // project
  std::string deactivate;           // project
  std::string file_name;            // project: base name, empty for the made one
  std::string country;              // OurAirports iso_country
  std::string airport;              // OurAirports associated airport; earth_nav ILS airport
  std::string runway;               // earth_nav ILS runway
  std::string region;               // earth_nav 1100 on: the ICAO region ("EG", "K1")
};

// A row that could not be read: where and why.
struct damaged_row {
  std::size_t file = 0;
  std::size_t line = 0;
  std::string reason;
};

// What reading one input file gave.
struct input_rows {
  std::string path;
  input_format format = input_format::ourairports;
  std::string version;  // earth_nav: "810", "1100", "1150" or "1200"
  std::string header;   // earth_nav: its second line, the data set's version and cycle; a CSV: its
                        // column names, separated by commas
  std::vector<damaged_row> damaged;  // the first damaged_listed of them
  std::size_t damaged_unlisted = 0;  // the damaged rows after those, counted only
};

// The damaged rows of a file that are kept with their line and reason.
constexpr std::size_t damaged_listed = 1000;

// Lists a damaged row, or counts it once damaged_listed are listed.
void note_damaged(input_rows& out, damaged_row&& d);

class byte_source;

// Reads one input file from the start of a source, telling its format from
// the content (gzip data is unpacked first), and hands each station to take
// in file order (passed-over rows included). False, with message, when it
// is none of the known formats, or the source fails ("cannot be read: ..."); the stations
// before the failure have been taken.
using row_taker = std::function<void(station&&)>;
bool read_rows(byte_source& in, std::size_t file_index, input_rows& out, std::string& message,
               const row_taker& take);

// The format of what was read, as the user knows it ("earth_nav.dat 1150").
std::string format_name(const input_rows& in);
