#include "engine/layers/hook_table.h"

#include <cstring>

void hook_table_init(hook_table_t* table) {
    if (!table)
        return;
    std::memset(table, 0, sizeof *table);
    table->slots[HOOK_LAYER_REF] = reinterpret_cast<hook_fn_t>(&hook_layer_ref);
    table->slots[HOOK_ATTACH_DRILL_LIST] = reinterpret_cast<hook_fn_t>(&hook_attach_drill_list);
    table->slots[HOOK_ADD_FLASH] = reinterpret_cast<hook_fn_t>(&hook_add_flash);
}

void hook_table_release(hook_table_t*) {}

hook_layer_ref_fn hook_table_layer_ref(const hook_table_t* table) {
    return table ? reinterpret_cast<hook_layer_ref_fn>(table->slots[HOOK_LAYER_REF]) : nullptr;
}

hook_attach_drill_list_fn hook_table_attach_drill_list(const hook_table_t* table) {
    return table ? reinterpret_cast<hook_attach_drill_list_fn>(table->slots[HOOK_ATTACH_DRILL_LIST])
                 : nullptr;
}

hook_add_flash_fn hook_table_add_flash(const hook_table_t* table) {
    return table ? reinterpret_cast<hook_add_flash_fn>(table->slots[HOOK_ADD_FLASH]) : nullptr;
}
