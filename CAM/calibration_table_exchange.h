#pragma once

// The command sequences that read the calibration table out of the machine and write one into
// it: "IT" rewinds and "IR" reads the next line; "IC" and "IT" empty the table before "IW <line>"
// appends each line. Every failure is reported through Cmd_CheckResult; the functions return
// 0 or its mapped result (-1, or 1 for a stop).

#include "CAM/calibration_table.h"

#include <functional>
#include <string>

namespace tarsis {

// Sends one command (ended by a carriage return) and takes the machine's answer. A text of 255
// characters or more (result code -5, message 30954) or one that is not a single command line
// (result code -27, message 30976) is not sent.
int SendCommandLine(const std::string& text);

// Empties the machine's table and writes the lines in order: an exactly empty line is
// skipped, the others are trimmed and sent as "IW " + line. When one of them would be too long
// to send or holds a control character, nothing is sent at all, so the machine never keeps a
// table cut short by it, nor runs a piece of a line as a command. Stops at the first failure.
int WriteMachineTable(const TTableLines& lines);

// Reads the table from its first line: each line (trimmed) goes to take, which answers
// whether to go on; the read ends after "EOF" (passed on), after kMaxTableLines lines, at a
// failed read, or when take answers false. 0, or the failed rewind's or read's result.
int ReadMachineTable(const std::function<bool(const std::string& line)>& take);

} // namespace tarsis
