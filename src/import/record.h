// The record of what the importer has written into a scenery folder:
// scenedb/scenery/korvelix-import.csv, one line a station, so that a station
// keeps its file name in later runs and an import can be kept up to date or
// taken back. UTF-8, a header line, CR LF; the bytes of each field are kept
// as they are.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/identity.h"

// The record's name in scenedb/scenery.
inline constexpr const char* record_file_name = "korvelix-import.csv";

// One recorded station, a field a column, in the order of the columns.
struct record_line {
  std::string file;  // base name of its two files (.bgl and .log)
  std::string type;  // VOR, NDB or ILS
  std::string ident, name;
  std::string frequency;            // MHz (VOR, ILS) or kHz (NDB), as answered
  std::string latitude, longitude;  // decimal degrees, as the input wrote them
  std::string country, region, airport, runway;
  std::string source_format;  // the input's format name
  std::string source_file;    // the input's file name
  std::string line;           // the row's line in it
  std::string source_header;  // the data set's header line
  std::string date;           // of the run, YYYY-MM-DD
};

// The header line's column names, in order.
const std::vector<std::string>& record_columns();

// The identity of a recorded station.
station_identity identity_of(const record_line& r);

class import_record {
 public:
  const std::deque<record_line>& lines() const { return lines_; }

  // The line of the recorded station that is the same station as who (the
  // nearest of several), skipping the lines marked taken; or no_station.
  std::size_t find(const station_identity& who, const std::vector<bool>& taken = {}) const;
  // The line whose file is file in any letter case, or no_station.
  std::size_t find_file(const std::string& file) const;

  // Replaces the line of the same file (in any letter case), or adds it at
  // the end.
  void put(const record_line& line);
  // Removes the line of that file (any letter case); false when there is none.
  bool remove(const std::string& file);
  // Removes the lines of these files (any letter case) in one pass; how many.
  std::size_t remove_all(const std::vector<std::string>& files);

  // The file's bytes: the header and a line a station, CR LF.
  std::string bytes() const;

 private:
  // The look-ups, made again only when a change has left them stale, so
  // that putting each station of a large run again stays linear.
  void fresh_files() const;
  void fresh_index() const;
  // In blocks, so that a record of many stations is never held twice
  // while it grows, nor with room for as many again.
  std::deque<record_line> lines_;
  mutable identity_index index_;
  mutable std::unordered_map<std::string, std::size_t> files_;  // small letters: line
  mutable bool index_stale_ = false, files_stale_ = false;
};

// Reads the record's bytes; false with message "PATH:LINE: why" at the
// first line that cannot be read (the header, a quote, the count of fields,
// a type, a position, a file named twice).
bool parse_record(const std::string& bytes, const std::string& path, import_record& out,
                  std::string& message);

// Reads the record at path; a record not there is empty. False with the
// message when it cannot be read.
bool read_record(const std::string& path, import_record& out, std::string& message);

// Writes the record at path the careful way: beside it, flushed, renamed
// over it, its folder flushed. False with the message on failure, and the
// earlier record is then as it was.
bool write_record(const std::string& path, const import_record& record, std::string& message);
