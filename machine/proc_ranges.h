#pragma once

// The physical range of the PROC.SYS keys whose values turn into motion. A value outside it
// is refused where the file is read, naming the key and the file: a resolution a thousand
// times too fine once turned a 10 mm move into more steps than the machine counts, and a move
// far beyond its travel went out as a short one.

#include "machine/machine_state.h"

#include <string>

namespace machine {

// Throws EConvertError (the file, section and key named, in the user's language) for the
// first value of proc outside its range.
void CheckProcRanges(const std::string& path, const TProcSection& proc);

} // namespace machine
