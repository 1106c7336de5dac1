#pragma once

// The machine's command language, shared by the command layer and the simulated machine.
//
// A command is one ASCII line ended by a carriage return. The machine answers every command
// with one line ended by a carriage return:
//   "R<code>"          the result: 0 done (queued), a negative machine result code otherwise;
//   "R0 <text>"        a line of the parameter memory (command "IR"), blanks before the text;
//   "X<x> Y<y> Z<z>"   the position in steps (command "RP");
//   "Z<z>"             the measured board surface in steps (command "NS").
// Commands are queued by the machine; "WP" answers once every queued command is executed.

namespace machine::protocol {

inline constexpr char kEnd = '\r';

inline constexpr const char* kClear = "C\r";
inline constexpr const char* kMove = "M %d,%d\r";       // relative XY move, steps
inline constexpr const char* kMoveAbs = "MA %d,%d\r";   // absolute XY move, steps
inline constexpr const char* kZLevel = "P%d\r";         // head to Z level 0 (up) .. 5
inline constexpr const char* kSetZLevel = "ZP%d %d\r";  // Z level n := steps below the top
inline constexpr const char* kSpeed = "S %d\r";         // XY speed, mm/min
inline constexpr const char* kZSpeed = "ZS%d %d\r";     // Z speed 1 or 2, mm/min
inline constexpr const char* kSpindleSpeed = "SP %d\r"; // thousands of rpm
inline constexpr const char* kSpindleRun = "SR %d\r";   // 1 on, 0 off
inline constexpr const char* kDwell = "DW %d\r";        // queued pause, ms
inline constexpr const char* kWaitPending = "WP\r";
inline constexpr const char* kOrigin = "O%d\r";        // 0 all axes, 1 X, 2 Y, 3 Z
inline constexpr const char* kToolChange = "T%d\r";    // ATC pocket
inline constexpr const char* kPocket = "TP%d %d,%d\r"; // pocket position, steps
inline constexpr const char* kPocketOffset = "OF %d,%d\r";
inline constexpr const char* kSolder = "FS %d,%d,%d\r"; // before, after (ms), shots
inline constexpr const char* kPM = "PM %d\r";
inline constexpr const char* kToolCheck = "DM %d\r";
inline constexpr const char* kAir = "AR %d\r";
inline constexpr const char* kReadPosition = "RP\r";
inline constexpr const char* kSurface = "NS\r";
inline constexpr const char* kReadMemory = "IR\r";
inline constexpr const char* kRewindMemory = "IT\r";

// The parameter memory ends with this line.
inline constexpr const char* kMemoryEnd = "EOF";

} // namespace machine::protocol
