#pragma once

// A program written to its file: made whole in memory, then put in place through the atomic
// replacement, so that a failed plan or a full disk leaves no file (or the earlier file whole).

#include "gcode/machining_plan.h"

#include <string>

namespace mware {
class mware_basis;
}

namespace gcode {

struct TProgramFileResult {
    TPlanResult plan;
    // Empty when written; else why the file was not (the plan's message, or the system's
    // reason naming the file).
    std::string error;
    bool written() const { return error.empty(); }
};

TProgramFileResult WriteProgramFile(const mware::mware_basis& db, const TProgramJob& job,
                                    const std::string& path);

} // namespace gcode
