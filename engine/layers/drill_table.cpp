#include "engine/layers/drill_table.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"

namespace {

void entry_free(drill_table_entry_t* entry) {
    idr_clear(&entry->drills);
    dlist_release(&entry->values, [](drill_value_t* value) { mem_release(value); });
    mem_release(entry);
}

} // namespace

int32_t drill_table_init(drill_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    *table = drill_table_t{};
    return 0;
}

int32_t drill_table_clear(drill_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    dlist_release(table, entry_free);
    return 0;
}

int32_t drill_table_add_entry(drill_table_t* table, uint8_t flag, drill_table_entry_t** out) {
    if (out)
        *out = nullptr;
    if (!table)
        return err_raise(ST_BAD_ARG);
    auto* entry = mem_new_zeroed<drill_table_entry_t>();
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    idr_init(&entry->drills);
    entry->flag = flag;
    dlist_append(table, entry);
    if (out)
        *out = entry;
    return 0;
}

int32_t drill_table_add_tool(drill_table_entry_t* entry, int32_t dcode, const drill_rec_t* rec) {
    if (!entry || !rec)
        return err_raise(ST_BAD_ARG);
    return dhole_list_add(idr_by_dcode(&entry->drills), dcode, rec, nullptr);
}

int32_t drill_table_add_value(drill_table_entry_t* entry, int32_t number, int32_t a, int32_t b,
                              int32_t c, int32_t d) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    auto* value = mem_new_zeroed<drill_value_t>();
    if (!value)
        return err_raise(ST_NO_MEMORY);
    value->number = number;
    value->values[0] = a;
    value->values[1] = b;
    value->values[2] = c;
    value->values[3] = d;
    dlist_append(&entry->values, value);
    return 0;
}
