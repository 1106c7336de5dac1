#pragma once

// Status codes of the engine and the one place where failures are recorded.
//
// Engine functions return 0 or one of the codes below. A failing function returns what
// err_raise returns, so the code is also kept as the process's last status. Out of memory is
// special: raised through err_raise it requests cancel, so that a long command stops at its
// next cancel check.

#include <cstdint>

enum : int32_t {
    ST_OK = 0,
    ST_NO_MEMORY = 0x1001,     // an allocation failed
    ST_NO_DEST = 0x1004,       // a text operation was given no destination
    ST_BAD_PART = 0x1101,      // a chain part that is neither a line nor an arc
    ST_BAD_ARG = 0xF001,       // a required pointer or record is null, an argument is missing
    ST_BAD_STATE = 0xF002,     // an object is in the wrong state for the call
    ST_RANGE = 0xF003,         // an argument is out of range or of the wrong kind
    ST_READ_OPEN = 0xF004,     // a file cannot be opened for reading
    ST_WRITE_OPEN = 0xF005,    // a file cannot be opened for writing or removed
    ST_WRITE = 0xF006,         // writing to a file failed
    ST_NOT_FOUND = 0xF007,     // an item that was looked up does not exist
    ST_FILE_OP = 0xF00A,       // a line cannot be read, a file cannot be closed or created
    ST_INT_OVERFLOW = 0xF101,  // a number read from a text does not fit in 32 bits
    ST_DEGENERATE = 0xF102,    // a length or determinant below 1e-10
    ST_NO_RESULT = 0xF103,     // a geometric computation found no result
    ST_MERGE_REFUSED = 0xF104, // the contour merge refuses its shape
    ST_CHAIN_GAP = 1000,       // consecutive parts of a chain do not meet within 1e-6
};

using err_hook_t = void (*)(int32_t code);

// Records the code as the last status (after calling the hook, when one is set).
void err_set(int32_t code);
// err_set; for ST_NO_MEMORY first requests cancel with reason bit 0. Returns the code.
int32_t err_raise(int32_t code);
void err_clear();
int32_t err_last();
void err_set_hook(err_hook_t hook);

// Failures on a helper thread: between err_hold_begin and err_hold_end on that thread, err_set
// and err_raise only note the first code (no hook, no last status, no cancel request), and the
// thread that waits for the helper raises it again on its own (err_hold_end gives it, 0 for
// none). Hooks and the progress state then only ever see the calling thread.
void err_hold_begin();
int32_t err_hold_end();
// 1 while the calling thread holds its failures.
int32_t err_holding();
