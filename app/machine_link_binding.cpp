#include "app/machine_link_binding.h"

#include "app/main_window.h"
#include "app/marquee.h"
#include "machine/comm_link.h"
#include "machine/machine_state.h"
#include "machine/ui_pump.h"

TMachineLinkBinding::TMachineLinkBinding(TForm1& form) {
    Mach_AttachSettings(&form.Machine);
    machine::SetUiPump({MarqueeStep, PumpMessages});
    machine::SetPortFailureHook([&form](int error) { form.DumpInteractionState(error); });
}

TMachineLinkBinding::~TMachineLinkBinding() {
    machine::SetPortFailureHook(nullptr);
    machine::SetUiPump({});
    Mach_AttachSettings(nullptr);
}
