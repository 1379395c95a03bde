// A plain model of how "scenery.cfg" is read, written apart
// from the program's reader so that each checks the other: whole strings, no
// blocks, no buffers.
#pragma once

#include <string>
#include <vector>

// The text as read: the file's bytes without CR and 0x1A.
std::string plain_text(const std::string& file);

// The text's lines (cut at each LF), each cut into pieces of at most 78
// characters; an empty line is one empty piece.
std::vector<std::string> plain_pieces(const std::string& text);
