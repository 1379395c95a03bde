// The map as a person sees it: Chromium, headless, draws an SVG file to a
// PNG. Where chromium (or xmllint) is missing the tests say SKIPPED, unless
// KORVELIX_REQUIRE_BROWSER=1 (as CI sets it) makes that a failure.
#pragma once

#include <string>

// The tool's path, or "" when it is not there.
std::string tool_path(const char* name);

// Whether a missing tool fails the test instead of skipping it.
bool tools_required();

// Draws svg_path into png_path at width x height; "" or what went wrong.
std::string render(const std::string& chromium, const std::string& svg_path,
                   const std::string& png_path, int width, int height);
