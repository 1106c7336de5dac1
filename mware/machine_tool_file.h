#pragma once

// The tool tables in the machine line's process file (PROC.SYS) and in machining-condition
// files (".PRC"), which have the same form: section ProcSection holds the bounds of typed
// tool values, sections HoleTool, RinkTool and GaiTool one key per tool ("HOLENO000" ..
// "HOLENO299", "RINKNO000" .. "RINKNO029", "GAINO000" .. "GAINO029").
//
// An entry's value lists its fields in entry order separated by commas, the comment last:
//   RinkTool, GaiTool  feed speed, spindle speed, depth, ATC/post number, skip, descent
//                      speed 2, step, comment
//   HoleTool           spindle speed, depth, ATC/post number, skip, descent speed 2, step,
//                      comment
// The comment takes the rest of the line, so commas in it are kept. Fields missing at the end
// of a value are 0 (or an empty comment); a missing key is an entry of zeros.
// The bounds: SPDLLIMIT, SPEEDLIMIT, ATCLIMIT (integer pairs), PRESSLIMIT (a pair of numbers),
// DRSPDLMAX (one or two integers; a missing one takes the upper SPDLLIMIT value) and
// DRSPDLBOUND (one number). A pair is written "lower,upper"; ";" also separates on reading.
//
// Everything else in the file (the run state and the other sections of ProcSection's file) is
// kept as it was when a file is written.

#include "mware/machine_tool_tables.h"

#include <string>

class TMemIniFile;

namespace mware {

inline constexpr const char* process_file_name = "PROC.SYS";

// Reads the bounds and the three tables. The tables are replaced only when the whole file has
// been read: false, with the tables as they were, when the file is missing; a file that cannot
// be read raises EInOutError, a value that is not a number (or out of its field's range)
// EConvertError naming the file, section and key. Marks are not changed.
bool ReadToolTablesFile(const std::string& path, TMachineToolTables& tables);

// Writes the parts named by marks (kProcSectionChanged: the bounds; kHoleToolChanged,
// kRinkToolChanged, kGaiToolChanged: one table each) into the file, which is created when
// missing and replaced whole through a temporary file. Raises EInOutError when it cannot be
// read or written; the old file is then whole.
void WriteToolTablesFile(const std::string& path, const TMachineToolTables& tables,
                         unsigned marks);

// The same into an ini text the caller writes, so that other parts of the file go with it in
// one replacement.
void WriteToolTables(TMemIniFile& ini, const TMachineToolTables& tables, unsigned marks);

// The marks of every part the file holds.
inline constexpr unsigned kToolFileParts =
    kProcSectionChanged | kHoleToolChanged | kRinkToolChanged | kGaiToolChanged;

} // namespace mware
