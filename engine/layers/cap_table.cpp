/*
 * Keeps aperture entries in a linked list that owns their records, and holds the engine's built-in
 * table with the choice of the current one. Records come from cap_values_new or are custom bodies,
 * pass to the table through cap_add, and are released by kind in cap_entry_clear.
 */
#include "engine/layers/cap_table.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/layers/cap_body.h"

namespace {

struct cap_tables_t {
    cap_table_t builtin{1.0, 0, nullptr, nullptr};
    cap_table_t* current = nullptr;
};

cap_tables_t& cap_tables() {
    // Built on the first call, so the tables can be used while other static objects are still
    // being constructed.
    static cap_tables_t tables;
    return tables;
}

} // namespace

int32_t cap_table_init(cap_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    *table = cap_table_t{1.0, 0, nullptr, nullptr};
    return ST_OK;
}

int32_t cap_entries_init(cap_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    table->count = 0;
    table->head = table->tail = nullptr;
    return ST_OK;
}

int32_t cap_table_clear(cap_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    dlist_release(table, cap_entry_free);
    return ST_OK;
}

// `params` belongs to this function from the call on, whatever the result. A caller must not
// release it after a failure, not even when the table was null.
int32_t cap_add(cap_table_t* table, int32_t dcode, int32_t kind, void* params) {
    cap_entry_t* entry = table ? mem_new_zeroed<cap_entry_t>() : nullptr;
    if (entry) {
        entry->dcode = dcode;
        entry->kind = kind;
        entry->params = params;
        dlist_append(table, entry);
        return ST_OK;
    }
    // The record was handed over: release it through an entry of its own.
    cap_entry_t lost{dcode, kind, params, nullptr, nullptr};
    cap_entry_clear(&lost);
    return err_raise(table ? ST_NO_MEMORY : ST_BAD_ARG);
}

// The counts must cover the angle slots: CAP_CUTRND_ANGLE is 3, hence 4 values, and
// CAP_THERMAL_ANGLE is 4, hence 5.
int32_t cap_value_count(int32_t kind) {
    switch (kind) {
    case CAP_ROUND:
    case CAP_SQUARE:
        return 1;
    case CAP_LINE:
    case CAP_CUTSQR:
        return 2;
    case CAP_CUTRND:
        return 4;
    case CAP_THERMAL1:
    case CAP_THERMAL2:
    case CAP_THERMAL3:
    case CAP_THERMAL4:
        return 5;
    default:
        return 0;
    }
}

double* cap_values_new(int32_t n) {
    if (n <= 0)
        return nullptr;
    auto* values =
        static_cast<double*>(mem_realloc(nullptr, n * static_cast<int32_t>(sizeof(double))));
    if (values)
        for (int32_t i = 0; i < n; ++i)
            values[i] = 0.0;
    return values;
}

void cap_entry_clear(cap_entry_t* entry) {
    if (!entry)
        return;
    // The kind decides how the record is released, so it must not be changed while `params` is
    // set.
    if (entry->kind == CAP_CUSTOM)
        ccustom_free(static_cast<ccustom_t*>(entry->params));
    else
        mem_release(entry->params);
    entry->params = nullptr;
}

void cap_entry_free(cap_entry_t* entry) {
    cap_entry_clear(entry);
    mem_release(entry);
}

cap_table_t* cap_builtin() {
    return &cap_tables().builtin;
}

cap_table_t* cap_current() {
    cap_tables_t& tables = cap_tables();
    return tables.current ? tables.current : &tables.builtin;
}

void cap_set_current(cap_table_t* table) {
    // The table is only borrowed: whoever sets it must keep it alive until another one, or null,
    // is set.
    cap_tables().current = table;
}

int32_t cap_reset_current() {
    // Drops the entries without freeing them and sets the unit back to 1.0, while
    // cap_clear_current frees them and keeps the unit.
    return cap_table_init(cap_current());
}

int32_t cap_clear_current() {
    return cap_table_clear(cap_current());
}
