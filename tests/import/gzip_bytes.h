// Text packed as gzip does it, for the importer's tests of packed inputs.
#pragma once

#include <string>

// bytes as one gzip member (1F 8B ...).
std::string gzipped(const std::string& bytes);
