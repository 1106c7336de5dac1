#include "app/program_policy.h"

#include "machine/machine.h"

namespace {
TProgramPolicy& current() {
    static TProgramPolicy policy = LumoraProgram();
    return policy;
}
} // namespace

TProgramPolicy LumoraProgram() {
    return {"Lumora", "qxpath_process.log", "qxpath.ini", &machine::MainProgramPolicy(), {}};
}

TProgramPolicy TarsisProgram() {
    return {"Tarsis", "tarsis_process.log", "tarsis.ini", &machine::CalibrationPolicy(), {}};
}

const TProgramPolicy& ProgramPolicy() {
    return current();
}

void ChooseProgram(const TProgramPolicy& policy) {
    current() = policy;
    machine::CurrentMachine().SetPolicy(*policy.Machine);
}
