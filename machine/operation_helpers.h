#pragma once

// Small helpers that the machine operations' files share: the machine state they work on,
// whether the machine type talks through the command layer, and a dwell queued on the machine.

#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "machine/machine_protocol.h"
#include "machine/machine_state.h"

namespace machine::operation {

inline TMachineState& state() {
    return MachineState();
}

inline bool talks() {
    return UsesCommandLayer(state().Proc.Type);
}

// A wait of ms milliseconds that the machine runs in its queue; nothing for no wait.
inline int dwell(int ms) {
    return ms > 0 ? Cmd_Execute(CommandText(protocol::kDwell, ms)) : 0;
}

} // namespace machine::operation
