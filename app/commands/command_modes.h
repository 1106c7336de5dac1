#pragma once

// The program's modes as a command sees them: which machine mode is current, and the steps out
// to the CAD mode and back that a command needing the design takes.

#include <string>

class CommandModes {
public:
    virtual ~CommandModes() = default;
    // The current mode's name when it is a machine mode; empty in a CAD mode.
    virtual std::string MachineModeName() const = 0;
    // The CAD mode "Simplan" set up (its action the current one).
    virtual void EnterCadMode() = 0;
    // The machine mode of that name set up again, its machine chosen.
    virtual void EnterMachineMode(const std::string& mode_name) = 0;
};
