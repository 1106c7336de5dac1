#pragma once

// The bounds of typed tool values that the tests of the tool condition grids and forms check
// against: spindle 1000 to 60000 (drills above 1.0 mm up to 30000, the others up to 50000),
// speeds 10 to 2000, ATC numbers 1 to 20, depths 0.05 to 3.0; and the texts of the checks'
// messages (1082, 1083, 40219) in a form the tests can read.

#include "Utils/public_messages.h"
#include "mware/machine_tool_tables.h"

namespace testing_support {

inline mware::TToolLimits tool_test_limits() {
    mware::TToolLimits limits;
    limits.SpindleLower = 1000;
    limits.SpindleUpper = 60000;
    limits.DrillSpindleThick = 30000;
    limits.DrillSpindleThin = 50000;
    limits.DrillSpindleBound = 1.0;
    limits.SpeedLower = 10;
    limits.SpeedUpper = 2000;
    limits.AtcLower = 1;
    limits.AtcUpper = 20;
    limits.DepthLower = 0.05;
    limits.DepthUpper = 3.0;
    return limits;
}

// Puts the checks' messages into the table, which the caller publishes.
inline void set_tool_check_messages(mware::TPublicMessages& table) {
    table.messages = {{1082, "c", "%s is outside %d to %d."},
                      {1083, "c", "%s is not an integer."},
                      {40219, "c", "%s is outside %.2f to %.2f."}};
}

} // namespace testing_support
