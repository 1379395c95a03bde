/*
 * Builds the temporary file, the flush and the rename into one sequence, which replace_file runs
 * for a single target. For several targets, files staged without flush need flush_files before
 * place_file, as it reopens them under their temporary names.
 */
#include "durable_file.h"

#include "file_io.h"

std::string temp_name(const std::string& target) { return target + ".korvelix-new"; }

void clear_temp(const std::string& target) { remove_file(temp_name(target)); }

bool stage_file(const std::string& target, std::string_view bytes, bool flush) {
  const std::string temp = temp_name(target);
  clear_temp(target);
  os_file out = os_file::create_new(temp);
  if (!out.is_open()) return false;
  const bool written =
      out.write_all(bytes.data(), bytes.size()) && (!flush || out.flush()) && out.close();
  if (!written) {
    // Closed before the removal, since Windows by default will not delete a file that is still
    // open.
    out.close();
    remove_file(temp);
  }
  return written;
}

bool flush_files(const std::vector<std::string>& targets) {
  bool flushed = true;
  for (const std::string& target : targets) {
    os_file f = os_file::open_append(temp_name(target));
    // The running result stands last, so one failure does not keep the remaining files from being
    // flushed.
    flushed = f.is_open() && f.flush() && f.close() && flushed;
  }
  return flushed;
}

bool place_file(const std::string& target) { return rename_over(temp_name(target), target); }

bool flush_folder(const std::string& target) { return flush_folder_of(target); }

bool replace_file(const std::string& target, std::string_view bytes, std::string& message) {
  if (!may_replace(target)) {
    message = "may not be replaced";
    return false;
  }
  if (!stage_file(target, bytes) || !place_file(target)) {
    // A failed stage_file has already removed its file; this clears the one a failed place_file
    // leaves.
    clear_temp(target);
    message = "cannot be written";
    return false;
  }
  if (!flush_folder(target)) {
    message = "is in place, but its folder cannot be flushed to the disk";
    return false;
  }
  return true;
}
