#pragma once

// Numbers as the programs write them: the fewest digits that keep a thousandth of a
// millimetre ("12.5", "3", "-0.125"), never an exponent, never "-0".

#include <string>

namespace gcode {

// The value rounded to a whole number of thousandths (half away from zero).
long long Thousandths(double value);

// The text of the value rounded to thousandths, without trailing zeros.
std::string NumberText(double value);

// The value as the program gives it back: rounded to thousandths.
double RoundedValue(double value);

} // namespace gcode
