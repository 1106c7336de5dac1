#include "engine/layers/engine_db.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/msg_log.h"

#include <cstdio>
#include <string>

namespace {

db_t database{};

bool name_taken(const db_t* db, const char* name) {
    for (const prj_t* p = db->head; p; p = p->next)
        if (str_icmp(prj_name(p), name) == 0)
            return true;
    return false;
}

bool in_list(const db_t* db, const prj_t* project) {
    for (const prj_t* p = db->head; p; p = p->next)
        if (p == project)
            return true;
    return false;
}

void release_projects(db_t* db) {
    dlist_release(db, [](prj_t* p) { prj_free(p); });
    db->current = nullptr;
}

prj_t* live_from(prj_t* p, bool forward) {
    while (p && (p->flags & PRJ_DELETED))
        p = forward ? p->next : p->prev;
    return p;
}

} // namespace

db_t* db() {
    return &database;
}

void db_init() {
    release_projects(&database);
    (void)db_display_context_release(); // cannot fail: the context is the database's own
    hook_table_init(&database.hooks);
}

void db_term() {
    release_projects(&database);
    (void)db_display_context_release(); // cannot fail: the context is the database's own
    hook_table_release(&database.hooks);
}

void db_reset() {
    release_projects(&database);
    (void)db_display_context_release(); // cannot fail: the context is the database's own
}

prj_t* prj_current() {
    db_t* d = db();
    if (!d->current)
        d->current = prj_last(d);
    if (!d->current && prj_new_named(d, "", &d->current) != 0)
        return nullptr;
    return d->current;
}

int32_t prj_new(db_t* db, prj_t** out) {
    if (!db || !out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<prj_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (void)prj_init(*out); // cannot fail: the record is given
    dlist_append(db, *out);
    return 0;
}

int32_t prj_new_named(db_t* db, const char* name, prj_t** out) {
    if (!db || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    char buffer[64];
    std::string base = str_nonnull(name);
    if (base.empty()) {
        std::snprintf(buffer, sizeof buffer, "root[%d]", db->count);
        base = buffer;
    }
    std::string candidate = base;
    for (int32_t n = 1; name_taken(db, candidate.c_str()); ++n) {
        std::snprintf(buffer, sizeof buffer, "(%d)", n);
        candidate = base + buffer;
    }
    prj_t* project = nullptr;
    if (int32_t status = prj_new(db, &project))
        return status;
    if (int32_t status = prj_set_name(project, candidate.c_str())) {
        (void)prj_delete(db, project); // cannot fail: the project was just appended
        return status;
    }
    *out = project;
    return 0;
}

int32_t prj_find(db_t* db, const char* name, prj_t** out) {
    if (!db || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (prj_t* p = prj_first(db); p; p = prj_next(p))
        if (str_icmp(prj_name(p), str_nonnull(name)) == 0) {
            *out = p;
            break;
        }
    return 0;
}

int32_t prj_delete(db_t* db, prj_t* project) {
    if (!db || !project || !in_list(db, project))
        return err_raise(ST_BAD_ARG);
    if (db->current == project)
        db->current = nullptr;
    dlist_unlink(db, project);
    prj_free(project);
    return 0;
}

int32_t prj_set_current(db_t* db, prj_t* project) {
    if (!db || !project)
        return err_raise(ST_BAD_ARG);
    db->current = project;
    return 0;
}

prj_t* prj_first(const db_t* db) {
    return db ? live_from(db->head, true) : nullptr;
}

prj_t* prj_next(const prj_t* project) {
    return project ? live_from(project->next, true) : nullptr;
}

prj_t* prj_last(const db_t* db) {
    return db ? live_from(db->tail, false) : nullptr;
}

prj_t* prj_prev(const prj_t* project) {
    return project ? live_from(project->prev, false) : nullptr;
}

const char* prj_name(const prj_t* project) {
    return project ? str_nonnull(project->name) : "";
}

int32_t prj_set_name(prj_t* project, const char* name) {
    if (!project)
        return err_raise(ST_BAD_ARG);
    char* copy = str_dup(name);
    if (name && *name && !copy)
        return err_raise(ST_NO_MEMORY);
    mem_release(project->name);
    project->name = copy;
    return 0;
}

int32_t prj_init(prj_t* project) {
    if (!project)
        return err_raise(ST_BAD_ARG);
    project->flags = 0;
    project->name = nullptr;
    project->current_layer = 1;
    project->current_dcode = 10;
    project->current_tool = 1;
    (void)view_init_in(&project->view);    // cannot fail: the view is given
    (void)memo_list_init(&project->memos); // cannot fail: the list is given
    project->layers = layer_table_t{};
    project->colour_tables = colours_t{};
    aptfiles_init(&project->aptsets);
    drlfiles_init(&project->drill_lists);
    dmode_init(&project->dmode);
    return 0;
}

int32_t prj_destroy(prj_t* project) {
    if (!project)
        return err_raise(ST_BAD_ARG);
    // Layers refer to the registries' sets and lists, so they go first.
    (void)layer_table_clear_in(&project->layers); // cannot fail: the table is given
    colours_clear(&project->colour_tables);
    (void)memo_list_clear(&project->memos); // cannot fail: the list is given
    aptfiles_clear(&project->aptsets);
    drlfiles_clear(&project->drill_lists);
    msg_log_clear(&project->dmode.log);
    msg_log_forget(project);
    mem_release(project->name);
    project->name = nullptr;
    return 0;
}

void prj_free(prj_t* project) {
    if (!project)
        return;
    (void)prj_destroy(project); // cannot fail: the record is given
    mem_release(project);
}

int32_t prj_reset(prj_t* project) {
    if (int32_t status = prj_destroy(project))
        return status;
    return prj_init(project);
}

layer_table_t* layer_table() {
    prj_t* project = prj_current();
    return project ? &project->layers : nullptr;
}

aptfiles_t* prj_aptsets() {
    prj_t* project = prj_current();
    return project ? &project->aptsets : nullptr;
}

drlfiles_t* prj_drill_lists() {
    prj_t* project = prj_current();
    return project ? &project->drill_lists : nullptr;
}

colours_t* prj_colour_tables() {
    prj_t* project = prj_current();
    return project ? &project->colour_tables : nullptr;
}

int32_t prj_colour_tables_init() {
    colours_t* tables = prj_colour_tables();
    if (!tables)
        return err_raise(ST_NO_MEMORY);
    *tables = colours_t{};
    return 0;
}

int32_t prj_colour_tables_clear() {
    colours_t* tables = prj_colour_tables();
    if (!tables)
        return err_raise(ST_NO_MEMORY);
    colours_clear(tables);
    return 0;
}
