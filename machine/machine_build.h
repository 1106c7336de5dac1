#pragma once

// The behaviours in which the calibration program's machine layer differs from the main
// program's. The program that links the machine library chooses its build once at start;
// every difference is asked of this one choice.

namespace machine {

enum class TMachineBuild { Lumora, Tarsis };

void SetMachineBuild(TMachineBuild build);
TMachineBuild MachineBuild();
inline bool TarsisBuild() {
    return MachineBuild() == TMachineBuild::Tarsis;
}

} // namespace machine
