#pragma once

// The machine trace "Proc.log" in the machine line's folder: one line per event of the link
// (connection, disconnection, failures), "******** <time>   <text>". Nothing is written while
// no machine line is chosen; a trace that cannot be written is skipped, the machine work goes
// on.

#include <string>

namespace machine {

inline constexpr const char* kTraceFileName = "Proc.log";

void Trace(const std::string& text);
// The line as it is written, for a time text.
std::string TraceLine(const std::string& time, const std::string& text);

} // namespace machine
