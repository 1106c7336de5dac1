#pragma once

// The drill-list registry of a project: entries that each hold one drill list and the path of
// the file it came from. Entries are found by the name of their drill list, not by their path.
// In the settings text form the registry is a section (named "DRLFILES" in a file of its own;
// the project file stores it under its own name and level) with one "DRLFILE" section per
// entry: key 100 the path, then the drill list as an "IDR_FILE" section (drill_list_file.h).

#include "engine/layers/drill_list.h"

#include <cstdint>

struct setf_t;

struct drlfile_t {
    char* path; // own copy, or null
    idr_t drills;
    int32_t reserved_a; // zero; kept for the layer model
    int32_t reserved_b;
    drlfile_t* next;
    drlfile_t* prev;
};

struct drlfiles_t {
    int32_t count;
    drlfile_t* head;
    drlfile_t* tail;
};

// Entries. Null: nothing.
void drlfile_init(drlfile_t* entry);
// Frees the path and the drill list; the links stay.
void drlfile_clear(drlfile_t* entry);
// Replaces the path by a copy (null or empty: none). Null entry: 0xF001.
[[nodiscard]] int32_t drlfile_set_path(drlfile_t* entry, const char* path);
// idr_file_load into the entry's drill list, then records the path; gives idr_file_load's
// result. Null entry: 0xF001.
int32_t drlfile_load(const char* path, drlfile_t* entry);
// idr_file_save of the entry's drill list. Null entry: 0.
[[nodiscard]] int32_t drlfile_save(const char* path, const drlfile_t* entry);

// The registry. Null registry: nothing (init, clear) or 0xF001.
void drlfiles_init(drlfiles_t* registry);
void drlfiles_clear(drlfiles_t* registry);
// Appends an empty entry. Null registry or out: 0xF001; no memory: 0x1001 with *out null.
[[nodiscard]] int32_t drlfiles_new(drlfiles_t* registry, drlfile_t** out);
// Unlinks and frees the entry (null arguments: nothing).
void drlfiles_remove(drlfiles_t* registry, drlfile_t* entry);
// The entry whose drill list's name equals name exactly, or null. Null registry, name or out:
// 0xF001.
[[nodiscard]] int32_t drlfiles_find(const drlfiles_t* registry, const char* name, drlfile_t** out);

// The section whose opening line at `level` has just been read replaces the registry. Returns
// the read status that ended it (0 at its end). Null file: 0xF001; null registry: nothing, 0.
[[nodiscard]] int32_t drlfiles_read(setf_t* file, drlfiles_t* registry, int32_t level,
                                    const char* name);
[[nodiscard]] int32_t drlfiles_write(setf_t* file, const drlfiles_t* registry, int32_t level,
                                     const char* name);
// A registry file ("DRLFILES" at level 0). Loading a file that cannot be opened is 0xF004 and
// leaves the registry as it was. Saving goes through a temporary file renamed over the old
// one: 0xF001 when it cannot be created, 0xF006 when it cannot be written whole; null path or
// registry: nothing, 0.
[[nodiscard]] int32_t drlfiles_load(const char* path, drlfiles_t* registry);
[[nodiscard]] int32_t drlfiles_save(const char* path, const drlfiles_t* registry);

// Moves every entry of the source to the end of the target, in order; a drill list whose name
// the target already holds is renamed "<name>_<k>" with the lowest free k from 1. The source is
// left empty. Null arguments: 0xF001.
[[nodiscard]] int32_t drlfiles_merge(drlfiles_t* target, drlfiles_t* source);
// Makes the registry follow the drill lists by name: entries without a drill list of their name
// (letter case ignored) are removed, entries whose drill list differs get a copy of it (their
// path stays), and drill lists without an entry of their exact name get a new entry without
// path. Null arguments: 0xF001.
[[nodiscard]] int32_t drlfiles_sync(drlfiles_t* registry, idr_list_t* lists);
// A fresh list (nothing freed) with a copy of every entry's drill list in order.
[[nodiscard]] int32_t drlfiles_to_list(const drlfiles_t* registry, idr_list_t* out);
