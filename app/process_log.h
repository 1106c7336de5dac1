#pragma once

// The process log: one text file in the shared data folder (its name in the program policy) that
// each run of the program appends to
// (its process ID first, then the lines of the main window and the command loop, "End of
// WinMain" at a clean end). At start the log of the last run is kept as the previous log.

#include <string>

inline constexpr const char* kEndOfRunLine = "End of WinMain";
// The level of the lines that trace the closing sequence step by step: written only when
// PROCESS_LOG_LEVEL asks for more than the commands' own lines (level 1).
inline constexpr int kTraceLogLevel = 2;

std::string ProcessLogPath();
std::string PreviousProcessLogPath();
// Appends text and a line feed; a log that cannot be written is skipped silently.
void WriteProcessLog(const std::string& text);
// The same for the main window, which tells the user once when the log cannot be written.
void AppendProcessLog(const std::string& text);
// Moves the log of the last run to the previous log's name, replacing an older one.
void RotateProcessLog();
