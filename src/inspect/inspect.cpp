#include "inspect/inspect.h"

#include <cstdio>

#include "inspect/area.h"
#include "inspect/folder.h"
#include "inspect/output.h"
#include "inspect/platform.h"
#include "inspect/report.h"
#include "inspect/shown.h"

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
      << "      --json     write the report as JSON\n"
      << "  -h, --help     display this help and exit (/? too)\n"
      << "      --version  output version information and exit\n"
      << "\n"
      << "Exit status:\n"
      << " 0  every file is a valid NavAid update file,\n"
      << " 1  at least one is not, or a file or folder cannot be read (it is still\n"
      << "    reported),\n"
      << " 2  the command line is wrong, or the report cannot be written.\n";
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

}  // namespace

int run_inspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8, void (*write_text)(const std::string&)) {
  bool json = false, options = true;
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
    } else if (options && a == "--json") {
      json = true;
    } else if (options && a.size() > 1 && a[0] == '-') {
      return usage_error(err, (a.rfind("--", 0) == 0 ? "unrecognized option '" + a + "'"
                                                     : "invalid option -- '" + a.substr(1) + "'"));
    } else {
      names.push_back(a);
    }
  }

  const report_sink sink = [&](const std::string& text) {
    if (write_text != nullptr && !json)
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
  for (const std::string& name : names) {
    const std::string path = folder_mode ? joined_path(found.folder, name) : name;
    const file_report r = inspect_file(path, path);
    if (!r.valid()) status = 1;
    if (json)
      js.file(r);
    else
      text.file(r);
    if (!out) break;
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
