#pragma once

// Millimetres per inch as the suite converts them. Documents, condition files and engine results
// hold numbers converted with this value, so it stays as it is rather than the exact 25.4.

namespace cutils {

inline constexpr double kMillimetresPerInch = 25.39998628;

} // namespace cutils

namespace cutils {

// The factor that turns a file's numbers into millimetres: the inch factor for an inch file, 1 for
// a metric one.
inline constexpr double MillimetreFactor(bool inch) {
    return inch ? kMillimetresPerInch : 1.0;
}

} // namespace cutils
