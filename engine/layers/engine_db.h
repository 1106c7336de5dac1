#pragma once

// The engine's database: one record per process with the list of open projects, one of them
// current. A project holds the layer table, the registries of aperture sets and drill lists, the
// colour tables and the current selection. Nearly every engine operation works on the current
// project, which is made on first use (prj_current).
//
// The command switches live in the engine state (engine_state.h) and the settings in their own
// record (engine_settings.h), not here.

#include "engine/layers/aptfile.h"
#include "engine/layers/colour_table.h"
#include "engine/layers/display_context.h"
#include "engine/layers/display_mode.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/hook_table.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/memos.h"
#include "engine/layers/project_view.h"

#include <cstdint>

enum : uint32_t { PRJ_DELETED = 0x1 };

struct prj_t {
    uint32_t flags; // PRJ_DELETED: skipped by every walk of the list
    char* name;     // owned
    // The current selection.
    int32_t current_layer; // 1
    int32_t current_dcode; // 10, for layers that are not drill layers
    int32_t current_tool;  // 1, for drill layers
    view_t view;           // the display areas and settings (project_view.h)
    memo_list_t memos;
    layer_table_t layers;
    colours_t colour_tables;
    aptfiles_t aptsets;
    drlfiles_t drill_lists;
    dmode_t dmode;
    prj_t* next;
    prj_t* prev;
};

struct db_t {
    prj_t* current;
    dctx_t display;     // the display context (display_context.h)
    hook_table_t hooks; // set up by db_init, kept by db_reset
    int32_t count;
    prj_t* head;
    prj_t* tail;
};

// The process's database record. It is always there; db_init sets it up.
db_t* db();

// Empties the project list and clears the current project (projects of an earlier run are
// released), and sets the defaults and the hook table. Called by the engine's init.
void db_init();
// Releases every project in list order and clears the current project. Called by the engine's
// terminate.
void db_term();
// Releases every project, clears the current project and resets the display context; the
// settings and hooks stay.
void db_reset();

// The current project: the one set, else the last live project of the list, else a new one with an
// empty name ("root[0]" for the first). It becomes current. Null when out of memory.
prj_t* prj_current();

// An empty project appended to the list (null db or out: 0xF001; out of memory: 0x1001).
[[nodiscard]] int32_t prj_new(db_t* db, prj_t** out);
// A project under a name no other project has, letters compared without case: an empty name becomes
// "root[n]" with n the number of projects; a taken name gets "(1)", "(2)" ... appended.
[[nodiscard]] int32_t prj_new_named(db_t* db, const char* name, prj_t** out);
// The first live project whose name equals the name without case, or null.
[[nodiscard]] int32_t prj_find(db_t* db, const char* name, prj_t** out);
// Unlinks and releases the project; when it was current, none is current afterwards. A project that
// is not in the list is refused (0xF001).
[[nodiscard]] int32_t prj_delete(db_t* db, prj_t* project);
[[nodiscard]] int32_t prj_set_current(db_t* db, prj_t* project);

// Live projects in list order and backwards; null after the last.
prj_t* prj_first(const db_t* db);
prj_t* prj_next(const prj_t* project);
prj_t* prj_last(const db_t* db);
prj_t* prj_prev(const prj_t* project);

// The name, never null ("" when it has none); a copy of the text becomes the name.
const char* prj_name(const prj_t* project);
[[nodiscard]] int32_t prj_set_name(prj_t* project, const char* name);

// A project record's life: the defaults (nothing released); everything it owns released (the links
// stay); destroy and release the record; destroy and init.
[[nodiscard]] int32_t prj_init(prj_t* project);
[[nodiscard]] int32_t prj_destroy(prj_t* project);
void prj_free(prj_t* project);
[[nodiscard]] int32_t prj_reset(prj_t* project);

// Parts of the current project (made when there is none); null only when out of memory.
layer_table_t* layer_table();
aptfiles_t* prj_aptsets();
drlfiles_t* prj_drill_lists();
colours_t* prj_colour_tables();
[[nodiscard]] int32_t prj_colour_tables_init();
[[nodiscard]] int32_t prj_colour_tables_clear();
