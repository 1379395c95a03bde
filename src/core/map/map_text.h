// Text from files and rows made safe to write into an SVG or a GeoJSON file:
// both need well-formed UTF-8, and XML 1.0 allows no control characters but
// tab, line feed and carriage return.
#pragma once

#include <cstddef>
#include <string>

// Each byte that starts no well-formed UTF-8 sequence, and each character
// XML cannot hold, replaced by U+FFFD (the replacement character).
std::string well_formed_text(const std::string& text);

// For XML character data and attribute values: well formed, with & < > " '
// as references.
std::string xml_escaped(const std::string& text);

// A JSON string, quotes included: well formed as for XML, with " \ and the
// tab, line feed and carriage return escaped.
std::string json_quoted(const std::string& text);

// The characters of well-formed text, for its width in a monospace font.
std::size_t character_count(const std::string& text);
