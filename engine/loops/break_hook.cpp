// The break-message hook's module-wide state.

#include "engine/loops/break_hook.h"

#include "engine/base/progress.h"

namespace {

struct brk_state_t {
    brk_hook_t hook = nullptr;
    uint32_t counter = 0;
    uint32_t total = 0;
};

brk_state_t g_brk;

} // namespace

void brk_set_hook(brk_hook_t hook) {
    g_brk = {hook, 0, 0};
}

void brk_begin(uint32_t total) {
    if (g_brk.hook) {
        g_brk.hook(static_cast<int32_t>(total), nullptr);
        g_brk.counter = 0;
        g_brk.total = total;
    }
}

int32_t brk_step() {
    if (!g_brk.hook)
        return 0;
    g_brk.hook(0, nullptr);
    ++g_brk.counter;
    return sig_is_cancel() ? -1 : 0;
}

uint32_t brk_count() {
    return g_brk.counter;
}

void brk_finish() {
    if (g_brk.total > 0)
        for (uint32_t n = g_brk.total; g_brk.counter < n && g_brk.hook;)
            (void)brk_step(); // a cancel is seen by the caller's own check
}

void brk_send_break(int32_t count) {
    if (g_brk.hook)
        g_brk.hook(count, "_ku_break_message");
}

void brk_idle() {}
