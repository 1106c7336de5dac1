#include "app/program_policy.h"

namespace {
TProgramPolicy& current() {
    static TProgramPolicy policy = LumoraProgram();
    return policy;
}
} // namespace

TProgramPolicy LumoraProgram() {
    return {"Lumora", "qxpath_process.log", "qxpath.ini", machine::TMachineBuild::Lumora, {}};
}

TProgramPolicy TarsisProgram() {
    return {"Tarsis", "tarsis_process.log", "tarsis.ini", machine::TMachineBuild::Tarsis, {}};
}

const TProgramPolicy& ProgramPolicy() {
    return current();
}

void ChooseProgram(const TProgramPolicy& policy) {
    current() = policy;
    machine::SetMachineBuild(policy.MachineBuild);
}
