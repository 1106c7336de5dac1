#pragma once

// For the tests of the manual dialogs: tool limits that accept the settings a fresh machine
// line starts with, and the moves among the command lines the simulated machine received.

#include "mware/machine_tool_tables.h"

#include <string>
#include <vector>

namespace testing_support {

inline void SetManualLimits(mware::TToolLimits& limits) {
    limits.SpeedLower = 1;
    limits.SpeedUpper = 5000;
    // SPDLLIMIT as the shipped lines have it, in rpm (the spindle box counts thousands).
    limits.SpindleLower = 5000;
    limits.SpindleUpper = 60000;
    limits.DepthLower = 0;
    limits.DepthUpper = 5;
}

inline std::vector<std::string> MovesAmong(const std::vector<std::string>& lines) {
    std::vector<std::string> moves;
    for (const std::string& line : lines)
        if (line.rfind("M ", 0) == 0)
            moves.push_back(line);
    return moves;
}

// Where the first line that starts so stands among the lines (their count when none does).
inline long FirstStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0)
            return static_cast<long>(i);
    return static_cast<long>(lines.size());
}

} // namespace testing_support
