/*
 * Hands the code to err_raise and returns whatever that gives back.
 */
#include "engine/element/kern_err.h"

#include "engine/base/status.h"

int32_t kern_err_raise(int32_t code) {
    return err_raise(code);
}
