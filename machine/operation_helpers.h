#pragma once

// Small helpers that the machine operations' files share: the machine state they work on,
// whether the machine type talks through the command layer (and what an operation answers
// when it does not), and a dwell queued on the machine.

#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "machine/command_reporting.h"
#include "machine/machine_protocol.h"
#include "machine/machine_state.h"
#include "machine/machine_types.h"
#include "machine/result_codes.h"

namespace machine::operation {

inline TMachineState& state() {
    return MachineState();
}

inline bool talks() {
    return UsesCommandLayer(state().Proc.Type);
}

// What an operation answers when the machine does not talk through the command layer: a type
// that has no command layer has nothing to do (0); while no machine line is set up (type 0,
// its settings never read) the operation fails with its message, so that nothing looks done
// that never reached a machine.
inline int without_command_layer() {
    return state().Proc.Type == kNoMachineType ? Reported(kNotSetUp) : 0;
}

// A wait of ms milliseconds that the machine runs in its queue; nothing for no wait.
inline int dwell(int ms) {
    return ms > 0 ? Cmd_Execute(CommandText(protocol::kDwell, ms)) : 0;
}

} // namespace machine::operation
