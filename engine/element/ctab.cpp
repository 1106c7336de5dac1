#include "engine/element/ctab.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/number_sets.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/system.h"

namespace {

int by_code(const void* a, const void* b) {
    const int32_t x = (*static_cast<const ctab_entry_t* const*>(a))->id;
    const int32_t y = (*static_cast<const ctab_entry_t* const*>(b))->id;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The searches of a table: a null out is refused, a null table leaves out as it was.
template <typename Search>
int32_t search_table(ctab_t* table, int32_t which, ctab_entry_t** out, Search search) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    if (table == nullptr)
        return ST_OK;
    return search(ctab_list(table, which));
}

} // namespace

void ctab_list_init(ctab_list_t* list) {
    if (list != nullptr)
        *list = ctab_list_t{0, nullptr, nullptr, nullptr};
}

void ctab_list_clear(ctab_list_t* list) {
    if (list == nullptr)
        return;
    dlist_release(list, dhole_node_free);
    mem_release(list->index);
    list->index = nullptr;
}

void ctab_init(ctab_t* table) {
    if (table == nullptr)
        return;
    *table = ctab_t{};
    ctab_list_init(&table->list0);
    ctab_list_init(&table->list1);
}

void ctab_term(ctab_t* table) {
    if (table == nullptr)
        return;
    ctab_list_clear(&table->list0);
    ctab_list_clear(&table->list1);
    mem_release(table->name);
    table->name = nullptr;
}

ctab_list_t* ctab_list0(ctab_t* table) {
    return table ? &table->list0 : nullptr;
}

ctab_list_t* ctab_list1(ctab_t* table) {
    return table ? &table->list1 : nullptr;
}

ctab_list_t* ctab_list(ctab_t* table, int32_t which) {
    return which ? ctab_list1(table) : ctab_list0(table);
}

int32_t ctab_find_code(ctab_t* table, int32_t which, int32_t code, ctab_entry_t** out) {
    return search_table(table, which, out, [code, out](ctab_list_t* list) {
        return dhole_list_find_id(list, code, out);
    });
}

int32_t ctab_find_code0(ctab_t* table, int32_t code, ctab_entry_t** out) {
    return ctab_find_code(table, 0, code, out);
}

int32_t ctab_find_code1(ctab_t* table, int32_t code, ctab_entry_t** out) {
    return ctab_find_code(table, 1, code, out);
}

int32_t ctab_find_value(ctab_t* table, int32_t which, double value, ctab_entry_t** out) {
    return search_table(table, which, out, [value, out](ctab_list_t* list) {
        return dhole_list_find_size(list, value, out);
    });
}

int32_t ctab_find_value0(ctab_t* table, double value, ctab_entry_t** out) {
    return ctab_find_value(table, 0, value, out);
}

int32_t ctab_find_value1(ctab_t* table, double value, ctab_entry_t** out) {
    return ctab_find_value(table, 1, value, out);
}

int32_t ctab_find_value_new(ctab_t* table, int32_t which, double value, ctab_entry_t** out) {
    return ctab_find_value(table, which, value, out);
}

int32_t ctab_list_sort(ctab_list_t* list) {
    if (list == nullptr || list->count <= 0)
        return ST_OK;
    mem_release(list->index);
    list->index = nullptr;
    auto** index = static_cast<ctab_entry_t**>(
        mem_alloc(list->count * static_cast<int32_t>(sizeof(ctab_entry_t*))));
    if (index == nullptr)
        return err_raise(ST_NO_MEMORY);
    int32_t i = 0;
    for (ctab_entry_t* e = list->head; e != nullptr && i < list->count; e = e->next)
        index[i++] = e;
    if (list->count > 1)
        sys_sort(index, list->count, sizeof(ctab_entry_t*), by_code);
    list->index = index;
    return ST_OK;
}

int32_t ctab_list_free_code(const ctab_list_t* list, int32_t* out) {
    if (list == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    iset_t* codes = nullptr;
    if (int32_t st = iset_new(&codes))
        return st;
    int32_t status = ST_OK;
    for (const ctab_entry_t* e = list->head; e != nullptr && status == ST_OK; e = e->next)
        status = iset_add(codes, e->id);
    if (status == ST_OK)
        status = iset_lowest_free(codes, 1, out);
    (void)iset_free(codes); // the set was made above
    return status;
}

int32_t ctab_free_code(ctab_t* table, int32_t which, int32_t* out) {
    return ctab_list_free_code(ctab_list(table, which), out);
}

int32_t ctab_list_get(ctab_list_t* list, int32_t code, ctab_entry_t** out) {
    if (int32_t st = dhole_list_find_id(list, code, out); st != ST_OK || *out != nullptr)
        return st;
    if (int32_t st = dhole_list_append(list, out))
        return st;
    (*out)->id = code;
    return ST_OK;
}

int32_t ctab_get(ctab_t* table, int32_t which, int32_t code, ctab_entry_t** out) {
    return ctab_list_get(ctab_list(table, which), code, out);
}

int32_t ctab_list_equal(ctab_list_t* a, ctab_list_t* b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 1 : 0;
    if (a->count != b->count)
        return 0;
    if (a->count <= 0)
        return 1;
    if (ctab_list_sort(a) != ST_OK || ctab_list_sort(b) != ST_OK)
        return 0; // without both views nothing can be compared
    for (int32_t i = 0; i < a->count; ++i)
        if (!dhole_node_equal(a->index[i], b->index[i]))
            return 0;
    return 1;
}

int32_t ctab_equal(ctab_t* a, ctab_t* b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 1 : 0;
    return str_cmp(a->name, b->name) == 0 && ctab_list_equal(&a->list1, &b->list1) &&
                   ctab_list_equal(&a->list0, &b->list0)
               ? 1
               : 0;
}

int32_t ctab_list_fill(const ctab_entry_t* first, ctab_list_t* list) {
    if (list == nullptr)
        return err_raise(ST_BAD_ARG);
    ctab_list_init(list);
    for (const ctab_entry_t* e = first; e != nullptr; e = e->next)
        if (int32_t st = dhole_list_add(list, e->id, &e->hole, nullptr))
            return st;
    return ST_OK;
}
