// The sine of a double, the same on every platform the program is built for.
#pragma once

// sin(x) for x in radians, correctly rounded in all but vanishingly rare
// cases. It uses plain IEEE double arithmetic only, so every build computes
// the same bits; a library's sin may differ in the last bit from one C
// runtime to the next, which would change the truncated values in the files.
// Not finite x gives a quiet NaN.
double sine(double x);
