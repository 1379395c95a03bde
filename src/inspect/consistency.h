// Checks between the fields of a decoded file: the channel against the band
// of channels in the header, the position against the header box and the
// latitude band, the exclusion box around the position.
#pragma once

#include "inspect/report.h"

void check_consistency(file_report& r);
