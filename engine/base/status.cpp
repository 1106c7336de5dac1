/*
 * Keeps the last status and the hook for the whole process, and beside them a hold per thread.
 * While a thread holds, err_set stores its code in that thread's `held` and touches neither of the
 * shared values.
 */
#include "engine/base/status.h"

#include "engine/base/progress.h"

namespace {

int32_t last_status = ST_OK;
err_hook_t error_hook = nullptr;

thread_local bool holding = false;
thread_local int32_t held = ST_OK;

} // namespace

void err_set(int32_t code) {
    if (holding) {
        // The first code wins; later ones often only follow from it.
        if (held == ST_OK)
            held = code;
        return;
    }
    if (error_hook)
        error_hook(code);
    last_status = code;
}

int32_t err_raise(int32_t code) {
    if (code == ST_NO_MEMORY && !holding)
        sig_cancel_reason(SIG_REASON_NO_MEMORY);
    err_set(code);
    return code;
}

void err_clear() {
    last_status = ST_OK;
}

int32_t err_last() {
    return last_status;
}

void err_set_hook(err_hook_t hook) {
    error_hook = hook;
}

void err_hold_begin() {
    holding = true;
    held = ST_OK;
}

int32_t err_hold_end() {
    holding = false;
    const int32_t code = held;
    held = ST_OK;
    return code;
}

int32_t err_holding() {
    return holding ? 1 : 0;
}
