/*
 * Connects the machine link to the window's settings, message pump and failure dump, and
 * disconnects them in reverse order.
 */
#include "app/machine_link_binding.h"

#include "app/command_loop.h"
#include "app/marquee.h"
#include "machine/comm_link.h"
#include "machine/machine_state.h"
#include "machine/ui_pump.h"

TMachineLinkBinding::TMachineLinkBinding(mware::TMachineSettings& settings, CommandLoop& loop) {
    Mach_AttachSettings(&settings);
    machine::SetUiPump({MarqueeStep, PumpMessages});
    // The hook keeps a reference: loop must outlive this object.
    machine::SetPortFailureHook([&loop](int error) { loop.DumpInteractionState(error); });
}

TMachineLinkBinding::~TMachineLinkBinding() {
    machine::SetPortFailureHook(nullptr);
    machine::SetUiPump({});
    Mach_AttachSettings(nullptr);
}
