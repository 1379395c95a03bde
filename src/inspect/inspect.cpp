/*
 * Turns a command line into one run: options and names are parsed, each file is inspected, and its
 * report goes straight to the text or JSON writer or is collected for a map. Without names the
 * files come from the scenery folder, and scenery.cfg is read as well unless a map is wanted. All
 * three kinds of report text leave through one sink. Status 1 is remembered while the run goes on,
 * whereas a usage error or a failed write ends it with 2.
 */
#include "inspect/inspect.h"

#include <cstdio>

#include "case_path.h"
#include "durable_file.h"
#include "inspect/area.h"
#include "inspect/folder.h"
#include "inspect/map_report.h"
#include "inspect/output.h"
#include "inspect/report.h"
#include "map/geojson_map.h"
#include "map/svg_map.h"
#include "shown.h"

#ifndef KORVELIX_VERSION
#define KORVELIX_VERSION "unknown"
#endif

namespace {

const char program[] = "korvelix-inspect";

void help(std::ostream& out) {
  out << "Usage: " << program << " [OPTION]... [FILE]...\n"
      << "Decode and check the NavAid scenery files (.bgl) that korvelix writes.\n"
      << "With no FILE, started in the simulator's folder: every .bgl in "
      << joined_path("scenedb", "scenery") << ",\n"
      << "and whether scenery.cfg registers the area \"Navigational Updates\" with the\n"
      << "highest layer. No file is changed.\n"
      << "\n"
      << "      --json          write the report as JSON\n"
      << "      --map=FILE.svg  draw the files on a map instead (one SVG file that a\n"
      << "                      browser opens): each NavAid, each exclusion box, the\n"
      << "                      files whose box holds another NavAid of theirs and the\n"
      << "                      damaged ones marked\n"
      << "      --geojson       write that map's content as GeoJSON (RFC 7946)\n"
      << "  -h, --help          display this help and exit (/? too)\n"
      << "      --version       output version information and exit\n"
      << "\n"
      << "Exit status:\n"
      << " 0  every file is a valid NavAid update file,\n"
      << " 1  at least one is not, or a file or folder cannot be read (it is still\n"
      << "    reported),\n"
      << " 2  the command line is wrong, or the report (or the map) cannot be\n"
      << "    written.\n";
}

void version(std::ostream& out) {
  out << program << " (KORVELIX) " << KORVELIX_VERSION << "\n"
      << "It reads NavAid files and scenery.cfg and changes nothing.\n";
}

// Returns the exit status, so that a caller can print the message and leave in one statement.
int usage_error(std::ostream& err, const std::string& message) {
  err << program << ": " << shown_name(message) << "\n"
      << "Try '" << program << " --help' for more information.\n";
  return 2;
}

// The report went out whole: the stream, and on Windows the C library's
// standard output that the console writer uses when it is no console.
bool written(std::ostream& out) {
  // Flushed before the test, because an error in buffered output may only show when the buffer is
  // written.
  out.flush();
  return static_cast<bool>(out) && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

int cannot_write(std::ostream& err) {
  err << program << ": the report could not be written\n";
  return 2;
}

// --map and --geojson: the files as map items, written to the SVG file at
// map_path, or as GeoJSON through sink when map_path is empty.
int map_output(const std::string& map_path, const std::string& inputs, const char* selection,
               const std::vector<file_report>& files, int status, const report_sink& sink,
               std::ostream& out, std::ostream& err) {
  // The status passed in is handed back on success: a damaged file still gives 1 although the map
  // was written. Only a failed write turns it into 2.
  const std::vector<map_item> items = map_items_of(files);
  const map_title title = map_title_of(inputs, selection, items);
  if (map_path.empty()) {
    sink(map_geojson(title, items));
    return written(out) ? status : cannot_write(err);
  }
  std::string message;
  // The message is printed behind the file's name and completes that sentence.
  if (!replace_file(map_path, map_svg(title, items), message)) {
    err << program << ": the map " << shown_name(map_path) << " " << message << "\n";
    return 2;
  }
  out << "The map of " << title.counts << " is in " << shown_name(map_path) << ".\n";
  return written(out) ? status : cannot_write(err);
}

// The output a run writes: the report (readable or JSON), the map, or the
// map's GeoJSON; one of them.
struct output_choice {
  bool json = false, geojson = false;
  std::string map_path;  // --map=FILE.svg
  bool any() const { return json || geojson || !map_path.empty(); }
};

// Takes a when it is --json, --geojson or --map=FILE; error says why the
// command line is wrong (a second output, a map without its file).
bool output_option(const std::string& a, output_choice& c, std::string& error) {
  // A bare "--map" is taken too, so that it is answered with the missing file name and not as an
  // unknown option.
  const bool map = a == "--map" || a.rfind("--map=", 0) == 0;
  if (a != "--json" && a != "--geojson" && !map) return false;
  // Repeating the same option is allowed, and of several --map the last file counts. --json
  // followed by --geojson is not a repetition and sets error.
  const bool again = a == "--json" ? c.json : a == "--geojson" ? c.geojson : !c.map_path.empty();
  // "--map=" has six characters, so anything up to that length carries no file name.
  if (map && a.size() <= 6)
    error = "option '--map' needs a file name: --map=FILE.svg";
  else if (c.any() && !again)
    error = "--json, --geojson and --map each give the whole output: one of them";
  // The choice is stored even when error was set; the caller has to look at error before using it.
  c.json |= a == "--json";
  c.geojson |= a == "--geojson";
  if (map && a.size() > 6) c.map_path = a.substr(6);
  return true;
}

// The options and the names; -1 to go on, else the run's exit status (help,
// version, a usage error).
int command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 output_choice& chosen, std::vector<std::string>& names) {
  // Cleared by "--", after which every argument is a name, even one that starts with a dash.
  bool options = true;
  std::string error;
  // Arguments are judged from left to right and the first that ends the run wins: "--help --bad"
  // prints the help, "--bad --help" is a usage error.
  for (const std::string& a : args) {
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h" || a == "/?")) {
      help(out);
      return written(out) ? 0 : cannot_write(err);
    } else if (options && a == "--version") {
      version(out);
      return written(out) ? 0 : cannot_write(err);
    } else if (options && output_option(a, chosen, error)) {
      if (!error.empty()) return usage_error(err, error);
    } else if (options && a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here, as its size is 1; it is taken as a name.
      return usage_error(err, (a.rfind("--", 0) == 0 ? "unrecognized option '" + a + "'"
                                                     : "invalid option -- '" + a.substr(1) + "'"));
    } else {
      names.push_back(a);
    }
  }
  return -1;
}

}  // namespace

int run_inspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8, void (*write_text)(const std::string&),
                void (*write_json)(const std::string&)) {
  output_choice chosen;
  std::vector<std::string> names;
  const int ended = command_line(args, out, err, chosen, names);
  if (ended >= 0) return ended;
  const bool json = chosen.json, geojson = chosen.geojson;
  const std::string& map_path = chosen.map_path;

  // JSON and GeoJSON are UTF-8; the readable report is Windows-1252 text.
  const report_sink sink = [&](const std::string& text) {
    // Chosen at each call from the output asked for; when the chosen function is null, the text
    // goes to out.
    void (*const write)(const std::string&) = json || geojson ? write_json : write_text;
    if (write != nullptr)
      write(text);
    else
      out << text;
  };
  // Noted before names is filled from the folder, since afterwards the two cases could not be told
  // apart.
  const bool folder_mode = names.empty();
  scenery_files found;
  if (folder_mode) {
    found = list_scenery_files();
    // Only the names are moved out; the folder, error and found members are still needed below.
    names = std::move(found.names);
  }
  // Takes the number of files, so it is built once names is final.
  text_writer text(names.size(), utf8, sink);
  json_writer js(sink);
  int status = 0;
  const bool mapped = geojson || !map_path.empty();
  std::vector<file_report> reports;  // what the map shows
  for (const std::string& name : names) {
    const std::string path = folder_mode ? joined_path(found.folder, name) : name;
    const file_report r = inspect_file(path, path);
    if (!r.valid()) status = 1;
    // A map needs all reports together, while the other two outputs are written file by file.
    if (mapped)
      reports.push_back(r);
    else if (json)
      js.file(r);
    else
      text.file(r);
    // Once out has failed, further files would be inspected for nothing; written() sees the failed
    // stream and the run ends with 2.
    if (!out) break;
  }
  if (!folder_mode && mapped) {
    std::string inputs;
    for (const std::string& name : names) inputs += (inputs.empty() ? "" : ", ") + name;
    return map_output(map_path, inputs, "the files named", reports, status, sink, out, err);
  }
  // With files named, scenery.cfg is not looked at, and the null pointers tell the writers that
  // there is no folder or area to report.
  if (!folder_mode) {
    if (json)
      js.finish(nullptr, nullptr);
    else
      text.finish(nullptr, nullptr);
    return written(out) ? status : cannot_write(err);
  }

  const folder_state folder{found.folder, found.error};
  // Not the end of the run: the report or map is still written, without files, and the status
  // becomes 1.
  if (!found.found) {
    err << program << ": no folder " << shown_name(found.folder)
        << " here: start it in the simulator's folder, or name the files\n";
    status = 1;
  } else if (!found.error.empty()) {
    err << program << ": " << shown_name(found.folder) << " cannot be read: " << found.error
        << "\n";
    status = 1;
  }
  // Returns before scenery.cfg is read, so an unreadable one does not affect the status of a map.
  if (mapped)
    return map_output(map_path, found.folder, "every .bgl file of the folder", reports, status,
                      sink, out, err);
  // An absent scenery.cfg leaves cfg_error empty and the status as it is, and so does an area that
  // is not registered; both are left to the report.
  const area_state area = read_area_state();
  if (!area.cfg_error.empty()) {
    err << program << ": " << shown_name(area.cfg_name) << " cannot be read: " << area.cfg_error
        << "\n";
    status = 1;
  }
  if (json)
    js.finish(&folder, &area);
  else
    text.finish(&folder, &area);
  return written(out) ? status : cannot_write(err);
}
