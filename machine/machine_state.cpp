#include "machine/machine_state.h"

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
    static TMachineState state;
    return state;
}

bool UsesCommandLayer(int type) {
    return type >= 2 && type <= 18 && type % 2 == 0 && type != 4;
}

bool HasCameraLevel(int type) {
    return UsesCommandLayer(type) && type != 6;
}

bool HasToolChanger(int type) {
    return type == 2 || type == 14 || type == 18;
}

} // namespace machine

void Mach_AttachSettings(mware::TMachineSettings* settings) {
    machine::MachineState().AttachSettings(settings);
}
