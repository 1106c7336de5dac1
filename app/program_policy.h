#pragma once

// The program of the suite that runs on Lumora's shell, chosen once when it starts: the name
// of its single-instance lock and hand-over socket, its process log and settings file in the
// shared data folder, the policy of its machine link (the calibration program's machine
// layer differs in a few behaviours) and the program's own forms where it has some in place
// of the dialog library's. Everything that differs asks this one choice.

#include "machine/machine_policy.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;
class TDistanceView;
namespace mware {
class TProcessTimeView;
}

// Forms of the program's own; an empty one leaves the dialog library's window in its place.
struct TProgramForms {
    // The process-time view of the machining command, owner and screen position given.
    std::function<std::unique_ptr<mware::TProcessTimeView>(QWidget* owner, int left, int top)>
        ProcessTime;
    // The window of the two-point distance command.
    std::function<std::unique_ptr<TDistanceView>(QWidget* owner)> Distance;
};

struct TProgramPolicy {
    std::string Program;
    std::string ProcessLog;
    std::string Settings;
    // The machine link's behaviour the program asks for.
    const machine::TMachinePolicy* Machine = &machine::MainProgramPolicy();
    TProgramForms Forms;

    // Tarsis's build of the shared code (the calibration program's differences).
    bool CalibrationBuild() const { return Machine == &machine::CalibrationPolicy(); }
};

// Lumora's choice is the one in force until another is made.
TProgramPolicy LumoraProgram();
// Tarsis's names and machine build; its forms are added by the calibration program itself.
TProgramPolicy TarsisProgram();

const TProgramPolicy& ProgramPolicy();
// Takes the policy, the machine layer's build included.
void ChooseProgram(const TProgramPolicy& policy);
