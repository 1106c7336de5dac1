/*
 * Holds a borrowed pointer to one operations table; the last install wins.
 */
#include "engine/items/dim_item_ops.h"

namespace {

const dim_item_ops_t* installed = nullptr;

} // namespace

void dim_item_ops_install(const dim_item_ops_t* ops) {
    installed = ops;
}

const dim_item_ops_t* dim_item_ops() {
    return installed;
}
