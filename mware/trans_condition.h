#pragma once

// The conversion conditions of the main window: the default number formats with which artwork
// (Gerber) and drill files are converted, kept in "ConvConditions.ini" of the shared data
// folder. Only the format statement, the unit and the image polarity of the artwork block and
// of the drill block are stored.

#include "Utils/gerber274_param.h"

#include <array>
#include <string>

namespace mware {

inline constexpr const char* conversion_condition_file_name = "ConvConditions.ini";

class TTransCondition {
public:
    std::string FileName;
    // Block 0 serves Gerber artwork, block 1 NC drill data; the others are kept in memory.
    std::array<cutils::TGerber274Param, 6> Params;

    cutils::TGerber274Param& Artwork() { return Params[0]; }
    cutils::TGerber274Param& Drill() { return Params[1]; }
};

// The RS-274X format statement of a block: "L" or "T", "A" or "I", then "X" and "Y" each with
// integer and decimal digit counts ("LAX34Y34").
std::string FormatStatementText(const cutils::TGerber274Param& param);

// Code 2 and false for an empty path; the record's path is set otherwise; code 1 and false when
// the file cannot be read. True when read (code untouched).
bool ReadConvConditionFile(const std::string& path, TTransCondition& condition, int& code);

// Code 2 and false for an empty path; false when the file cannot be written (the old file then
// whole); true when written.
bool WriteConvConditionFile(const std::string& path, const TTransCondition& condition, int& code);

// The formats a run starts from without a conversion condition file: leading zeros omitted,
// absolute coordinates, millimetres and positive image stated; artwork with 3 integer and 4
// decimal digits, drill data with 2 and 3. The other fields keep their construction values.
void SetDefaultConvConditions(TTransCondition& condition);

// The start-up load from the shared data folder: a missing or damaged file keeps the default
// formats with a message; the record's path is that file in either case.
bool LoadStartupConvConditions(TTransCondition& condition);

std::string StartupConvConditionFilePath();

class TMWConditions;

// The save at the end of a run, once the user chose to keep the condition files: the
// condition record goes to its own file when it or the main window marked a change, then the
// conversion conditions to theirs. A write that fails is reported with a message naming the
// file (the old file stays whole); a failed condition file skips the conversion file. True
// when everything due was written.
bool SaveConditionFiles(const TMWConditions& conditions, const TTransCondition& condition,
                        bool conditions_changed);

} // namespace mware
