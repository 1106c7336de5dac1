#pragma once

// The condition file (".cnd", "Standard.cnd" in the shared data folder): the value lists of the
// condition record in ini form. The derived aperture tables and texts are never stored.

#include "mware/mw_conditions.h"

#include <string>

namespace mware {

inline constexpr const char* standard_condition_file_name = "Standard.cnd";

// Fills the record from the file. Code 2 and false for an empty path; code 1 and false when
// the file cannot be read; code 0 and true when read. The record's FileName becomes the path in
// every case but the empty path. A value that is not a number raises EConvertError naming the
// file, section and key; the value lists are then as they were (the file is read whole before
// anything is replaced).
bool ReadConditionFile(const std::string& path, TMWConditions& conditions, int& code);

// Writes the record's value lists, replacing the whole file. Code 2 and false for an empty
// path; false (code unchanged) when the file cannot be written, the old file then whole; code 0
// and true when written. FileName is not changed.
bool WriteConditionFile(const std::string& path, const TMWConditions& conditions, int& code);

// The record as a read of a file without any keys gives it: 300 artwork entries with D-codes
// 0 to 299 (the first four without a shape), 300 holes, 30 lands, 30 contour and 30
// board-outline widths, two DXF widths, all of size 0.
void SetDefaultConditions(TMWConditions& conditions);

// The start-up load: reads "Standard.cnd" of the shared data folder into the record. A missing
// or damaged file gives the default record and a message naming the file and the fault; the
// file itself is left as it is. FileName is that path afterwards. True when the file was read.
bool LoadStartupConditions(TMWConditions& conditions);

std::string StartupConditionFilePath();

} // namespace mware
