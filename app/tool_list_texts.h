#pragma once

// The texts of the tool list's time and kind columns.

#include <string>

// h:m:00 of a machining time in whole seconds: the minutes are rounded up when seconds are
// left over (without a carry into the hours), and a time under a minute shows one minute. So
// 0 gives 0:0:00, 59 gives 0:1:00, 61 gives 0:2:00 and 7170 gives 1:60:00.
std::string MachiningTimeText(int seconds);

// The kind of a tool's paths: 1 or more "Outline", below 0 "Rubout", 0 by the layer type:
// "Manual Draw" on the process layers (6, 7), "Routing" (11), "Drill" (10), else empty.
std::string ToolKindText(int kind, int layer_type);
