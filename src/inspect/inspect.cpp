#include "inspect/inspect.h"

#include "inspect/area.h"
#include "inspect/folder.h"
#include "inspect/output.h"
#include "inspect/report.h"

#ifndef KORVELIX_VERSION
#define KORVELIX_VERSION "unknown"
#endif

namespace {

const char program[] = "korvelix-inspect";

void help(std::ostream& out) {
  out << "Usage: " << program << " [OPTION]... [FILE]...\n"
      << "Decode and check the NavAid scenery files (.bgl) that korvelix writes.\n"
      << "With no FILE, started in the simulator's folder: every .bgl in scenedb\\scenery,\n"
      << "and whether scenery.cfg registers the area \"Navigational Updates\" with the\n"
      << "highest layer. No file is changed.\n"
      << "\n"
      << "      --json     write the report as JSON\n"
      << "      --help     display this help and exit\n"
      << "      --version  output version information and exit\n"
      << "\n"
      << "Exit status:\n"
      << " 0  every file is a valid NavAid update file,\n"
      << " 1  at least one is not, or cannot be read (it is still reported),\n"
      << " 2  the command line is wrong.\n";
}

void version(std::ostream& out) {
  out << program << " (KORVELIX) " << KORVELIX_VERSION << "\n"
      << "It reads NavAid files and scenery.cfg and changes nothing.\n";
}

int usage_error(std::ostream& err, const std::string& message) {
  err << program << ": " << message << "\n"
      << "Try '" << program << " --help' for more information.\n";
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
    } else if (options && a == "--help") {
      help(out);
      return 0;
    } else if (options && a == "--version") {
      version(out);
      return 0;
    } else if (options && a == "--json") {
      json = true;
    } else if (options && a.size() > 1 && a[0] == '-') {
      return usage_error(err, (a.rfind("--", 0) == 0 ? "unrecognized option '" + a + "'"
                                                     : "invalid option -- '" + a.substr(1) + "'"));
    } else {
      names.push_back(a);
    }
  }

  std::vector<file_report> files;
  area_state area;
  const bool folder_mode = names.empty();
  int status = 0;
  if (folder_mode) {
    const scenery_files found = list_scenery_files();
    if (!found.found) {
      err << program << ": no folder scenedb\\scenery here: start it in the simulator's folder, "
          << "or name the files\n";
      status = 1;
    }
    for (const std::string& name : found.names) {
      const std::string path = found.folder + "/" + name;
      files.push_back(inspect_file(path, path));
    }
    area = read_area_state();
  } else {
    for (const std::string& name : names) files.push_back(inspect_file(name, name));
  }
  for (const file_report& r : files)
    if (!r.valid()) status = 1;

  const area_state* shown_area = folder_mode ? &area : nullptr;
  if (json)
    out << json_report(files, shown_area);
  else if (write_text != nullptr)
    write_text(text_report(files, shown_area, utf8));
  else
    out << text_report(files, shown_area, utf8);
  out.flush();
  if (!out) {
    err << program << ": the report could not be written\n";
    return 1;
  }
  return status;
}
