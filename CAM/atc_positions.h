#pragma once

// The ATC pocket positions: interpolated along the line through two reference pockets whose
// machine positions were taken, and stored in PROC.SYS section ATCPOSINF, in the live ATC
// position table and in the machine.

#include "CAM/calibration_table_procedures.h"

#include <string>

namespace tarsis {

struct TAtcReferences {
    double LeftX = 0, LeftY = 0;   // machine steps
    double RightX = 0, RightY = 0; // machine steps
    int LeftNo = 10;
    int RightNo = 1;
    int Count = 10;
};

// The positions of pockets 1 .. Count (element i is pocket i + 1), equally spaced on the line
// through the references, also beyond them; false (pockets untouched) when the left number is
// less than the right number + 2 or the count is not positive.
bool ComputeAtcPockets(const TAtcReferences& refs, TPocketPositions& pockets);

// One memo line "ATCNO%02u=%d, %d" per pocket.
std::vector<std::string> AtcPocketLines(const TPocketPositions& pockets);

// Writes ATCPOSINF "ATCNO%02u" = "%d, %d" for every pocket into the PROC.SYS at path, the file
// replaced whole; false (the file untouched) when it cannot be read or written.
bool WriteAtcPositions(const std::string& proc_sys, const TPocketPositions& pockets);

// The pockets (from pocket 1) into the live ATC position table.
void TakeAtcPositions(const TPocketPositions& pockets);

} // namespace tarsis
