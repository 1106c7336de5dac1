#pragma once

// The texts of the tool list's time and kind columns.

#include <string>

// h:mm:ss of a machining time in whole seconds, exact to the second so that the times of a
// section add up to its total: 59 gives 0:00:59, 61 gives 0:01:01 and 7170 gives 1:59:30;
// a negative time shows as 0:00:00.
std::string MachiningTimeText(int seconds);

// The kind of a tool's paths in the user's language: 1 or more "Outline", below 0 "Rubout",
// 0 by the layer type: "Manual Draw" on the process layers (6, 7), "Routing" (11), "Drill"
// (10), else empty.
std::string ToolKindText(int kind, int layer_type);
