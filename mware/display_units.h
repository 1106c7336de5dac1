#pragma once

// Lengths are kept in millimetres; inch is only a unit in which they are shown and typed. A
// value shown and not edited keeps its stored millimetres exactly, so opening and closing a
// dialog in inch never moves a value by rounding.

#include "mware/aperture_pens.h"

#include <string>

namespace mware {

inline constexpr double inch_display_factor = inch_pen_factor;

// The display-unit item of the main window: 0 inch, any other value millimetre.
inline double display_unit_factor(int metric) {
    return metric != 0 ? 1.0 : inch_display_factor;
}

// The millimetre value as shown: divided by the unit factor, with that many decimals.
std::string format_display_length(double millimetres, int metric, int decimals = 3);

// The typed text as millimetres. False, value untouched, when the text is not wholly a number.
bool parse_display_length(const std::string& text, int metric, double& millimetres);

// The value a field gives back: the stored millimetres when the text is still the one shown,
// else the typed text converted. False, value untouched, when the edited text is not a number.
bool take_display_length(const std::string& shown, const std::string& edited, int metric,
                         double& millimetres);

} // namespace mware
