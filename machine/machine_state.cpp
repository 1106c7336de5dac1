#include "machine/machine_state.h"

#include "machine/machine.h"
#include "machine/machine_types.h"

namespace machine {

TMachineState::TMachineState() = default;

void TMachineState::AttachSettings(mware::TMachineSettings* settings) {
    settings_ = settings ? settings : &own_settings_;
}

void TMachineState::Reset() {
    const bool attached = settings_ != &own_settings_;
    mware::TMachineSettings* settings = settings_;
    mware::TMachineSettings kept = std::move(own_settings_);
    *this = TMachineState();
    own_settings_ = std::move(kept);
    settings_ = attached ? settings : &own_settings_;
}

TMachineState& MachineState() {
    return CurrentMachine().State();
}

bool UsesCommandLayer(int type) {
    const TMachineTypeRow* row = FindMachineType(type);
    return row && row->Kind == TMachineKind::Seeds;
}

bool HasCameraLevel(int type) {
    const TMachineTypeRow* row = FindMachineType(type);
    return row && row->CameraLevel;
}

bool HasToolChanger(int type) {
    const TMachineTypeRow* row = FindMachineType(type);
    return row && row->ToolChanger;
}

} // namespace machine

void Mach_AttachSettings(mware::TMachineSettings* settings) {
    // Not the current machine: a line's machine may be current when the program attaches or
    // lets go, and outlives neither; the default one keeps the pointer for the whole process.
    machine::DefaultMachine().State().AttachSettings(settings);
}
