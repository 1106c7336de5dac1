#include "engine/gerber_format/gbr_history.h"

#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <algorithm>

namespace {

int32_t effective_max(const file_history_t* list) {
    return std::min(std::max(list->maximum, 0), GBR_HISTORY_PLACES);
}

// Frees the entry's path and moves the entries after it one place forward.
void drop(file_history_t* list, int32_t index) {
    mem_release(list->entries[index].path);
    std::move(list->entries + index + 1, list->entries + list->count, list->entries + index);
    --list->count;
    list->entries[list->count] = file_history_entry_t{};
}

} // namespace

int32_t gbr_history_init(file_history_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    *list = file_history_t{};
    list->maximum = GBR_HISTORY_DEFAULT_MAX;
    return ST_OK;
}

int32_t gbr_history_release(file_history_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (file_history_entry_t& entry : list->entries) {
        mem_release(entry.path);
        entry.path = nullptr;
    }
    list->count = 0;
    return ST_OK;
}

int32_t gbr_history_reset(file_history_t* list) {
    if (const int32_t status = gbr_history_release(list))
        return status;
    return gbr_history_init(list);
}

int32_t gbr_history_assign(file_history_t* list, const file_history_t* source) {
    if (!list || !source)
        return err_raise(ST_BAD_ARG);
    if (list == source)
        return ST_OK;
    (void)gbr_history_reset(list); // not null: checked above
    list->maximum = source->maximum;
    const int32_t count = std::min(std::max(source->count, 0), GBR_HISTORY_PLACES);
    // Every entry is copied that can be; the first failure is the result.
    int32_t first = ST_OK;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t status =
            gbr_history_add(list, source->entries[i].path, &source->entries[i].time);
        if (first == ST_OK)
            first = status;
    }
    return first;
}

int32_t gbr_history_find(const file_history_t* list, const char* path) {
    if (!list || !path)
        return -1;
    for (int32_t i = 0; i < list->count; ++i)
        if (list->entries[i].path && str_icmp(list->entries[i].path, path) == 0)
            return i;
    return -1;
}

int32_t gbr_history_add(file_history_t* list, const char* path, const date_t* time) {
    if (!list || !path || !*path || !time)
        return err_raise(ST_BAD_ARG);
    const int32_t maximum = effective_max(list);
    if (maximum == 0 || list->frozen)
        return ST_OK;
    char* copy = str_dup(path);
    if (!copy)
        return err_raise(ST_NO_MEMORY);
    const int32_t found = gbr_history_find(list, path);
    if (found >= 0)
        drop(list, found);
    // A lowered maximum may leave more entries than it allows: the oldest go first.
    while (list->count >= maximum)
        drop(list, 0);
    list->entries[list->count++] = file_history_entry_t{copy, *time};
    return ST_OK;
}

int32_t gbr_history_add_current(file_history_t* list, const char* path) {
    date_t now{};
    (void)date_now(&now); // a local, never null
    return gbr_history_add(list, path, &now);
}

int32_t gbr_history_prune(file_history_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (int32_t i = list->count - 1; i >= 0; --i)
        if (!file_exists(list->entries[i].path))
            drop(list, i);
    return ST_OK;
}

int32_t gbr_history_freeze(file_history_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    list->frozen = 1;
    return ST_OK;
}

int32_t gbr_history_unfreeze(file_history_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    list->frozen = 0;
    return ST_OK;
}

int32_t gbr_history_set_max(file_history_t* list, int32_t maximum) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    list->maximum = maximum;
    return ST_OK;
}

int32_t gbr_history_max(const file_history_t* list) {
    return list ? list->maximum : 0;
}
