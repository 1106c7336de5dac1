#pragma once

// The program of the suite that runs on Lumora's shell, chosen once when it starts: the name
// of its single-instance lock and hand-over socket, its process log and settings file in the
// shared data folder, and the build of the machine layer (the calibration program's machine
// layer differs in a few behaviours). Everything that differs asks this one choice.

#include "machine/machine_build.h"

#include <string>

struct TProgramPolicy {
    std::string Program;
    std::string ProcessLog;
    std::string Settings;
    machine::TMachineBuild MachineBuild = machine::TMachineBuild::Lumora;

    // Tarsis's build of the shared code (the calibration program's differences).
    bool CalibrationBuild() const { return MachineBuild == machine::TMachineBuild::Tarsis; }
};

// Lumora's choice is the one in force until another is made.
TProgramPolicy LumoraProgram();
TProgramPolicy TarsisProgram();

const TProgramPolicy& ProgramPolicy();
// Takes the policy, the machine layer's build included.
void ChooseProgram(const TProgramPolicy& policy);
