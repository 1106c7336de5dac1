#pragma once

// The diagnostic trace file: once started, every trace line is appended to it (the file is
// opened and closed for each line, so the trace survives a crash up to its last line). One trace
// at a time for the whole engine; starting while a trace runs does nothing.

#include <cstdint>

// Creates or empties the file and makes it the active trace (0xF005 when it cannot be created,
// 0xF001 for a null or empty path; nothing while a trace is active).
[[nodiscard]] int32_t trace_start(const char* path);
void trace_stop();
int32_t trace_active();
// Appends the text (a null text as "<null>") and a newline while a trace is active.
[[nodiscard]] int32_t trace_line(const char* text);
// Appends "name: value" and an empty line (null texts as empty).
[[nodiscard]] int32_t trace_pair(const char* name, const char* value);
