#pragma once

// The condition table files of the older program's DOS version (".tbl"): a 40-byte header with
// the block size, then up to ten condition sets of that size. One set, converted into the
// tables of a TRACE/PAD board file, goes through the board file's table loaders.

#include <string>

#include "TraceFile/trace_tables.h"

namespace tracefile {

// Status codes of a condition table that cannot be read.
inline constexpr int kDosTableCancelled = 27;  // no condition set was chosen
inline constexpr int kDosTableNoFile = 1000;   // the file cannot be opened
inline constexpr int kDosTableBadHeader = 1001; // short header, or a block size that does not fit
inline constexpr int kDosTableNoBlock = 1002;  // the set's position cannot be reached
inline constexpr int kDosTableShortBlock = 1003;

// The bytes of a condition set the reader keeps.
inline constexpr std::size_t kDosBlockBuffer = 7032;

struct TDosConditionSet {
    TLandTable lands{};
    TApertureTable apertures{};
    TDrillTable drills{};
    TToolTable mills{};
    TToolTable routes{};
};

// Reads set `number` (0 to 9) of the file into `block` (kDosBlockBuffer bytes, zeros past the
// set): 0 or a status code.
int DosTable_ReadBlock(const std::string& path, int number, std::string& block);

// The set's tables: entries out of range, and those the set does not give, take the values of
// an empty entry.
TDosConditionSet DosTable_Convert(const std::string& block);

// Hands the tables to the loaders in the order lands, apertures, drills, milling and routing
// tools; false when a table was damaged.
bool DosTable_Load(const TDosConditionSet& set);

} // namespace tracefile
