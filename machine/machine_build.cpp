#include "machine/machine_build.h"

namespace machine {

namespace {
TMachineBuild current_build = TMachineBuild::Lumora;
}

void SetMachineBuild(TMachineBuild build) {
    current_build = build;
}

TMachineBuild MachineBuild() {
    return current_build;
}

} // namespace machine
