#pragma once

// The display mode of a project, which hides arrays marked for it: mode 1 is in force while a
// layer is written as a Gerber file (the save pushes it and pops afterwards). Without a project
// the mode counts as 1.

#include "engine/layers/msg_log_types.h"

#include <cstdint>

struct dmode_t {
    int32_t mode;          // 0
    int32_t saved;         // 0
    int32_t message_limit; // 256
    msg_log_t log;         // the project's message log, at most message_limit copied entries
};

void dmode_init(dmode_t* record);

// The current project's mode.
int32_t dmode_get();
[[nodiscard]] int32_t dmode_set_0();
[[nodiscard]] int32_t dmode_set_1();
// Keeps the mode in force and puts the given one in its place; pop puts the kept one back.
[[nodiscard]] int32_t dmode_push(int32_t mode);
[[nodiscard]] int32_t dmode_push_1();
[[nodiscard]] int32_t dmode_pop();
