// The commented hexadecimal form of a scenery file that the whole-program
// cases hold as NAME.bgl.hex: one field a line, its bytes in front of a '#'
// and its file offset and meaning behind it.
#pragma once

#include <string>

// bytes as that text, headed by name. A 266-byte file is read field by field
// as the program lays it out (VOR/ILS section, NDB section or the
// de-activation filler, chosen by the header and the section's own bytes);
// any other file is shown as plain rows of 16 bytes.
std::string annotated_bgl(const std::string& name, const std::string& bytes);

// The bytes of such a text, or of any NAME.hex of the cases: hexadecimal
// byte pairs, '#' starts a comment to the end of the line, anything else
// between the digits is passed over.
std::string from_hex(const std::string& text);

// Whether name is a scenery file's: it ends in ".bgl", in any letter case.
bool is_bgl_name(const std::string& name);
