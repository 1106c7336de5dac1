#pragma once

// The history of Gerber files read: the newest last, each path once (letter case ignored) with
// the time it was last read. The settings section "qvs-setup-fio" holds the engine's own list
// and stores it with the settings.

#include "engine/base/dates.h"

#include <cstdint>

constexpr int32_t GBR_HISTORY_PLACES = 99;
constexpr int32_t GBR_HISTORY_DEFAULT_MAX = 16;

struct file_history_entry_t {
    char* path; // owned
    date_t time;
};

struct file_history_t {
    int32_t count;
    int32_t maximum; // a maximum above 99 acts as 99
    file_history_entry_t entries[GBR_HISTORY_PLACES];
    int32_t frozen;
};

// Count 0, maximum 16, every place empty, not frozen. The list must hold no paths (release
// first, or use reset).
[[nodiscard]] int32_t gbr_history_init(file_history_t* list);
// Frees every path; count 0.
[[nodiscard]] int32_t gbr_history_release(file_history_t* list);
[[nodiscard]] int32_t gbr_history_reset(file_history_t* list);
// Init, the maximum copied, then every entry of source added in order.
[[nodiscard]] int32_t gbr_history_assign(file_history_t* list, const file_history_t* source);

// Records a read of path at time: an entry of the same path moves to the end with the new
// time; a full list drops its oldest entry. Nothing happens when the maximum is 0 or the list
// is frozen.
[[nodiscard]] int32_t gbr_history_add(file_history_t* list, const char* path, const date_t* time);
[[nodiscard]] int32_t gbr_history_add_current(file_history_t* list, const char* path);
// The index of path (letter case ignored), or -1.
[[nodiscard]] int32_t gbr_history_find(const file_history_t* list, const char* path);
// Drops the entries whose file cannot be opened for reading, keeping the others' order.
[[nodiscard]] int32_t gbr_history_prune(file_history_t* list);

[[nodiscard]] int32_t gbr_history_freeze(file_history_t* list);
[[nodiscard]] int32_t gbr_history_unfreeze(file_history_t* list);
// Entries beyond a smaller maximum stay until the next additions push them out.
[[nodiscard]] int32_t gbr_history_set_max(file_history_t* list, int32_t maximum);
[[nodiscard]] int32_t gbr_history_max(const file_history_t* list);
