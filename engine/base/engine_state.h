#pragma once

// The engine's process-wide state, made by the first plexam_init and kept for the process.
// The layer tables, settings and aperture-set registry join it with their subsystems.

#include "engine/base/switches.h"

struct engine_state_t {
    sw_list_t switches;
};

// The state, or null before the first engine_state_start.
engine_state_t* engine_state();
// Makes the state on first use and resets it without releasing what it held.
void engine_state_start();
// Releases what the state holds; the record stays.
void engine_state_stop();
// The switch list of the current state, or null when there is none.
sw_list_t* state_switch_list();
