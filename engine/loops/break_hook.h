#pragma once

// The break-message hook: one module-wide listener to which long loops of the loop algorithms
// report their steps, and which can stop them through the engine's cancel state. Without a
// listener every operation does nothing (and a step makes no cancel check).

#include <cstdint>

// Called with (total, null) when steps are announced, (0, null) for each step, and
// (count, "_ku_break_message") for a break message.
using brk_hook_t = void (*)(int32_t count, const char* text);

void brk_set_hook(brk_hook_t hook); // counter and total become 0
void brk_begin(uint32_t total);
// -1 when a cancel was requested (with a listener only), else 0.
[[nodiscard]] int32_t brk_step();
uint32_t brk_count();
// Steps up to the announced total.
void brk_finish();
void brk_send_break(int32_t count);
void brk_idle();
