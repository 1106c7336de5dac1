#pragma once

// Tarsis's program policy whole: its names and machine build, with its own process-time view
// (TForm46) and distance form (TForm16) in place of the dialog library's windows.

#include "app/program_policy.h"

namespace tarsis {

TProgramPolicy TarsisPolicy();

} // namespace tarsis
