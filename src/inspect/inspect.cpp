#include "inspect/inspect.h"

#include <cstdio>

#include "inspect/area.h"
#include "inspect/folder.h"
#include "inspect/map_report.h"
#include "inspect/output.h"
#include "inspect/platform.h"
#include "inspect/report.h"
#include "inspect/shown.h"
#include "map/geojson_map.h"
#include "map/svg_map.h"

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

int usage_error(std::ostream& err, const std::string& message) {
  err << program << ": " << shown_name(message) << "\n"
      << "Try '" << program << " --help' for more information.\n";
  return 2;
}

// The report went out whole: the stream, and on Windows the C library's
// standard output that the console writer uses when it is no console.
bool written(std::ostream& out) {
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
  const std::vector<map_item> items = map_items_of(files);
  const map_title title = map_title_of(inputs, selection, items);
  if (map_path.empty()) {
    sink(map_geojson(title, items));
    return written(out) ? status : cannot_write(err);
  }
  std::string message;
  if (!write_map_file(map_path, map_svg(title, items), message)) {
    err << program << ": the map " << shown_name(map_path) << " " << message << "\n";
    return 2;
  }
  out << "The map of " << title.counts << " is in " << shown_name(map_path) << ".\n";
  return written(out) ? status : cannot_write(err);
}

}  // namespace

int run_inspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8, void (*write_text)(const std::string&)) {
  bool json = false, geojson = false, options = true;
  std::string map_path;
  std::vector<std::string> names;
  for (const std::string& a : args) {
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h" || a == "/?")) {
      help(out);
      return written(out) ? 0 : cannot_write(err);
    } else if (options && a == "--version") {
      version(out);
      return written(out) ? 0 : cannot_write(err);
    } else if (options && (a == "--json" || a == "--geojson" || a.rfind("--map=", 0) == 0)) {
      if (a.rfind("--map=", 0) == 0 && a.size() == 6)
        return usage_error(err, "option '--map' needs a file name: --map=FILE.svg");
      // One output a run: the report, its JSON, the map or the map's GeoJSON.
      const bool again = a == "--json" ? json : a == "--geojson" ? geojson : !map_path.empty();
      if ((json || geojson || !map_path.empty()) && !again)
        return usage_error(err,
                           "--json, --geojson and --map each give the whole output: one of them");
      json |= a == "--json";
      geojson |= a == "--geojson";
      if (a.rfind("--map=", 0) == 0) map_path = a.substr(6);
    } else if (options && a == "--map") {
      return usage_error(err, "option '--map' needs a file name: --map=FILE.svg");
    } else if (options && a.size() > 1 && a[0] == '-') {
      return usage_error(err, (a.rfind("--", 0) == 0 ? "unrecognized option '" + a + "'"
                                                     : "invalid option -- '" + a.substr(1) + "'"));
    } else {
      names.push_back(a);
    }
  }

  const report_sink sink = [&](const std::string& text) {
    if (write_text != nullptr && !json && !geojson)
      write_text(text);
    else
      out << text;
  };
  const bool folder_mode = names.empty();
  scenery_files found;
  if (folder_mode) {
    found = list_scenery_files();
    names = std::move(found.names);
  }
  text_writer text(names.size(), utf8, sink);
  json_writer js(sink);
  int status = 0;
  const bool mapped = geojson || !map_path.empty();
  std::vector<file_report> reports;  // what the map shows
  for (const std::string& name : names) {
    const std::string path = folder_mode ? joined_path(found.folder, name) : name;
    const file_report r = inspect_file(path, path);
    if (!r.valid()) status = 1;
    if (mapped)
      reports.push_back(r);
    else if (json)
      js.file(r);
    else
      text.file(r);
    if (!out) break;
  }
  if (!folder_mode && mapped) {
    std::string inputs;
    for (const std::string& name : names) inputs += (inputs.empty() ? "" : ", ") + name;
    return map_output(map_path, inputs, "the files named", reports, status, sink, out, err);
  }
  if (!folder_mode) {
    if (json)
      js.finish(nullptr, nullptr);
    else
      text.finish(nullptr, nullptr);
    return written(out) ? status : cannot_write(err);
  }

  const folder_state folder{found.folder, found.error};
  if (!found.found) {
    err << program << ": no folder " << shown_name(found.folder)
        << " here: start it in the simulator's folder, or name the files\n";
    status = 1;
  } else if (!found.error.empty()) {
    err << program << ": " << shown_name(found.folder) << " cannot be read: " << found.error
        << "\n";
    status = 1;
  }
  if (mapped)
    return map_output(map_path, found.folder, "every .bgl file of the folder", reports, status,
                      sink, out, err);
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
