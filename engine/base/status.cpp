#include "engine/base/status.h"

#include "engine/base/progress.h"

namespace {

int32_t last_status = ST_OK;
err_hook_t error_hook = nullptr;

} // namespace

void err_set(int32_t code) {
    if (error_hook)
        error_hook(code);
    last_status = code;
}

int32_t err_raise(int32_t code) {
    if (code == ST_NO_MEMORY)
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
