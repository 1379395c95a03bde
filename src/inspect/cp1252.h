// The character set of the simulator's files.
#pragma once

#include <string>

// Windows-1252 text as UTF-8. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// number, as Windows itself converts them; every byte gives a character.
std::string cp1252_to_utf8(const std::string& text);
