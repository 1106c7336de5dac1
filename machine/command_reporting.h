#pragma once

// How the machine operations pass a result on: a refusal of the command gate was reported
// before (or is the user's stop), any other failure is reported now.

#include "machine/comm_link.h"
#include "machine/command_layer.h"

namespace machine {

// Reports code (unless 0) and returns it.
inline int Reported(int code) {
    if (code != 0)
        Cmd_CheckResult(code);
    return code;
}

// Runs the command unless the gate refuses it; reports a failure of the command.
template <class Command> int Gated(Command command) {
    const int gate = CommandGate();
    return gate != 0 ? gate : Reported(command());
}

} // namespace machine
