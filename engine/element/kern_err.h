#pragma once

// The common error return of the geometry operations: records the status as the engine's last
// status (out of memory also requests cancel) and gives it back, so that an operation can
// `return kern_err_raise(code);`.

#include <cstdint>

int32_t kern_err_raise(int32_t code);
