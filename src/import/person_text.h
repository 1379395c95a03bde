// How the importer's texts reach a person: the --list table, the messages,
// the progress line and everything on stderr. Every byte that came from an
// input is made safe by the core's escaping (no control character reaches
// the terminal), and the whole text is in the locale's characters: UTF-8
// under a UTF-8 locale on Linux, terminal or pipe, else Windows-1252 (the
// files' own, which the Windows console writer shows as korvelix does).
#pragma once

#include <cstddef>
#include <string>

struct person_text {
  bool utf8 = false;
  // Whether shown_name gives UTF-8 (the file system's names on Linux); on
  // Windows it gives Windows-1252 already.
  bool utf8_names = true;

  // A text of the program or of the files (Windows-1252: the degree sign is
  // the byte 0xB0, an ID or name as the entry holds it).
  std::string text(const std::string& cp1252) const;

  // Bytes of an input as it holds them (UTF-8 as the data sets write it, a
  // field or a reason that quotes one): shown as UTF-8 where they are and
  // the output is, each other byte as \xNN.
  std::string input(const std::string& bytes) const;

  // A file name or path, as the platform shows names (shown_name), in
  // Windows-1252 where the text is and the names are UTF-8.
  std::string name(const std::string& path) const;

  // A shown text as a column of the table: filled up with blanks to width
  // characters, one blank at least behind it.
  std::string cell(const std::string& shown, std::size_t width) const;
};
