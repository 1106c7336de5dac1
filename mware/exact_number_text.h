#pragma once

// Numbers in the machine settings files are written in their shortest exact form: the text
// reads back as the same double, so a file read and written again is the same file and no
// value drifts by a rounding at each save.

#include <charconv>
#include <string>

namespace mware {

inline std::string exact_number_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace mware
