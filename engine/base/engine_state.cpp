#include "engine/base/engine_state.h"

namespace {

engine_state_t* current_state = nullptr;

} // namespace

engine_state_t* engine_state() {
    return current_state;
}

void engine_state_start() {
    static engine_state_t state{};
    current_state = &state;
    sw_list_reset(&state.switches);
}

void engine_state_stop() {
    if (current_state)
        sw_list_clear(&current_state->switches);
}

sw_list_t* state_switch_list() {
    return current_state ? &current_state->switches : nullptr;
}
