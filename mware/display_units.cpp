/*
 * Converts lengths between stored millimetres and text in the display unit, dividing by the unit
 * factor to show and multiplying by it to read.
 */
#include "mware/display_units.h"

#include "Utils/stringutils.h"
#include "platform/sysutils.h"

#include <cmath>
#include <cstdio>

namespace mware {

std::string format_display_length(double millimetres, int metric, int decimals) {
    char buffer[64];
    // snprintf cuts a very long number to fit the buffer instead of writing past it.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals,
                  millimetres / display_unit_factor(metric));
    return buffer;
}

bool parse_display_length(const std::string& text, int metric, double& millimetres) {
    if (text.find_first_not_of(" \t") == std::string::npos)
        return false;
    try {
        const double value = cutils::StringToDouble(text.c_str());
        // Infinity and NaN are refused, so they never reach the caller's value.
        if (!std::isfinite(value))
            return false;
        millimetres = value * display_unit_factor(metric);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool take_display_length(const std::string& shown, const std::string& edited, int metric,
                         double& millimetres) {
    // Compares the texts, not the numbers: 1.0004 mm shown as 1.000 stays 1.0004 while the field
    // is unedited.
    if (edited == shown)
        return true;
    return parse_display_length(edited, metric, millimetres);
}

} // namespace mware
