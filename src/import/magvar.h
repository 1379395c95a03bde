// The MagVar the importer writes from a declination: the simulator counts the
// variation west positive, in tenths of a degree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A decimal number's text (optional sign, digits, optional point and
// digits) rounded to tenths, halves away from zero, in exact decimal
// arithmetic: "0.05" gives 1, "-0.05" gives -1, "1.449" gives 14. Nothing
// for any other text or a value of 10^8 or more.
std::optional<std::int32_t> tenths_of(const std::string& decimal);

// The MagVar in tenths for a declination east positive: minus the
// declination, rounded as tenths_of rounds the shortest decimal that reads
// back as that double (so 1.45 is 1.45, not the binary 1.4499999...).
// Nothing for a value that is not finite or not below 10^8.
std::optional<std::int32_t> magvar_tenths(double declination);

// Tenths as the dialogue takes them: "-1.5", "0.0", "12.3".
std::string tenths_text(std::int32_t tenths);
