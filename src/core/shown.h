// Texts that come from a file, an input or a name, made safe for a terminal:
// no control character of them reaches it (C0, C1 and DEL are shown as
// \xNN), so that no name or ID can move the cursor, clear the screen or forge
// a line of what a program writes.
#pragma once

#include <cstddef>
#include <string>

// A text of a file (Windows-1252, an ID, a name, a line of scenery.cfg): each
// C0 control, DEL and each byte that stands for a C1 control (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) as \xNN; the rest stays Windows-1252.
std::string shown_text(const std::string& cp1252);

// A file name or path as it is shown (in the platform halves): in the texts'
// own Windows-1252 on Windows (the name's UTF-16 units that it cannot hold
// as \uXXXX, controls as \xNN) and as the file system's bytes elsewhere (C0,
// C1 and DEL, and every byte that is not UTF-8, as \xNN).
std::string shown_name(const std::string& name);

// Whether the bytes are well-formed UTF-8.
bool valid_utf8(const std::string& bytes);

// The bytes in lower-case hex, two digits each.
std::string hex_bytes(const std::string& bytes);

// For shown_name in the platform halves: c as \xNN (its low byte); whether c
// is a C0 or C1 control or DEL.
std::string shown_escape(unsigned c);
bool is_shown_control(char32_t c);
