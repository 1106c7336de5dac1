#include "engine/layers/msg_log.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/messages.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_db.h"

#include <cstdio>
#include <cstring>

const char* const MSG_LOG_READER_CLASS = "%%%%util-ig";

namespace {

prj_t* bound_project = nullptr;

bool same_text(const char* a, const char* b) {
    return std::strcmp(str_nonnull(a), str_nonnull(b)) == 0;
}

void entry_free(msg_log_entry_t* entry) {
    mem_release(entry->cls);
    mem_release(entry->text);
    mem_release(entry);
}

// A new entry with copies of class and text; false when out of memory (nothing is kept).
bool append(msg_log_t* log, const char* cls, int32_t number, const char* text, int32_t count) {
    msg_log_entry_t* entry = nullptr;
    if (msg_log_node_new(log, &entry) != ST_OK)
        return false;
    entry->cls = str_dup(cls);
    entry->text = str_dup(text);
    if ((cls && *cls && !entry->cls) || (text && *text && !entry->text)) {
        dlist_unlink(log, entry);
        entry_free(entry);
        err_raise(ST_NO_MEMORY);
        return false;
    }
    entry->number = number;
    entry->count = count;
    return true;
}

msg_log_entry_t* first_in(const msg_log_t* log, int32_t (*in_group)(int32_t)) {
    for (msg_log_entry_t* entry = log ? log->head : nullptr; entry; entry = entry->next)
        if (in_group(entry->number))
            return entry;
    return nullptr;
}

msg_log_t* bound_log() {
    return msg_log_of(msg_log_project());
}

} // namespace

void msg_log_clear(msg_log_t* log) {
    if (log)
        dlist_release(log, entry_free);
}

void msg_log_bind(prj_t* project) {
    bound_project = project;
}

prj_t* msg_log_project() {
    if (!bound_project)
        bound_project = prj_current();
    return bound_project;
}

void msg_log_forget(prj_t* project) {
    if (bound_project == project)
        bound_project = nullptr;
}

msg_log_t* msg_log_of(prj_t* project) {
    return project ? &project->dmode.log : nullptr;
}

int32_t prj_log_counts(int32_t* errors, int32_t* warnings) {
    if (!errors || !warnings)
        return err_raise(ST_BAD_ARG);
    *errors = *warnings = 0;
    const msg_log_t* log = msg_log_of(prj_current());
    for (const msg_log_entry_t* e = log ? log->head : nullptr; e; e = e->next) {
        *errors += msg_is_error(e->number) ? 1 : 0;
        *warnings += msg_is_warning(e->number) ? 1 : 0;
    }
    return 0;
}

int32_t msg_log_node_new(msg_log_t* log, msg_log_entry_t** out) {
    if (out)
        *out = nullptr;
    if (!log || !out)
        return err_raise(ST_BAD_ARG);
    auto* entry = static_cast<msg_log_entry_t*>(mem_alloc(sizeof(msg_log_entry_t)));
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    *entry = msg_log_entry_t{};
    dlist_append(log, entry);
    *out = entry;
    return ST_OK;
}

int32_t msg_log_find(const msg_log_t* log, const char* cls, int32_t number, const char* text,
                     msg_log_entry_t** out) {
    if (out)
        *out = nullptr;
    if (!log || !out)
        return err_raise(ST_BAD_ARG);
    for (msg_log_entry_t* entry = log->head; entry; entry = entry->next) {
        if (entry->number == number && same_text(entry->cls, cls) &&
            (!text || same_text(entry->text, text))) {
            *out = entry;
            return ST_OK;
        }
    }
    return ST_NOT_FOUND;
}

int32_t msg_log_add(msg_log_t* log, const char* cls, int32_t number, const char* text) {
    if (!log)
        return err_raise(ST_BAD_ARG);
    msg_log_entry_t* found = nullptr;
    (void)msg_log_find(log, cls, number, text, &found); // a missing entry leaves it null
    if (found) {
        ++found->count;
        return ST_OK;
    }
    return append(log, cls, number, text, 1) ? ST_OK : ST_NO_MEMORY;
}

int32_t msg_log_remove(const char* cls, int32_t number) {
    msg_log_t* log = bound_log();
    if (!log)
        return err_raise(ST_NO_MEMORY);
    for (msg_log_entry_t* entry = log->head; entry;) {
        msg_log_entry_t* next = entry->next;
        if (entry->number == number && same_text(entry->cls, cls)) {
            dlist_unlink(log, entry);
            entry_free(entry);
        }
        entry = next;
    }
    return ST_OK;
}

int32_t msg_is_error(int32_t number) {
    return number >= 8000 && number <= 8999 ? 1 : 0;
}

int32_t msg_is_warning(int32_t number) {
    return number >= 9000 && number <= 9999 ? 1 : 0;
}

msg_log_entry_t* msg_log_first_error(const msg_log_t* log) {
    return first_in(log, msg_is_error);
}

msg_log_entry_t* msg_log_first_warning(const msg_log_t* log) {
    return first_in(log, msg_is_warning);
}

int32_t msg_log_has_text(const msg_log_t* log, const char* cls, const char* text) {
    for (const msg_log_entry_t* entry = log ? log->head : nullptr; entry; entry = entry->next)
        if (same_text(entry->cls, cls) && same_text(entry->text, text))
            return 1;
    return 0;
}

int32_t msg_log_add_text_to(prj_t* project, const char* cls, const char* text) {
    msg_log_t* log = msg_log_of(project);
    if (!log)
        return err_raise(ST_BAD_ARG);
    if (log->count >= project->dmode.message_limit || msg_log_has_text(log, cls, text))
        return ST_OK;
    return append(log, cls, 0, text, 0) ? ST_OK : ST_NO_MEMORY;
}

int32_t msg_log_add_text(const char* cls, const char* text) {
    prj_t* project = prj_current();
    return project ? msg_log_add_text_to(project, cls, text) : err_raise(ST_NO_MEMORY);
}

int32_t msg_log_record(const char* cls, int32_t number, const char* text) {
    if (msg_log_t* log = bound_log())
        // A message the log has no room for is left out; the number is answered.
        (void)msg_log_add(log, cls, number, text);
    return number;
}

void vrk274x_msg_10(const char* path) {
    msg_log_format("vrk/274x", 10, str_nonnull(path));
}
void vrk274x_msg_20(int32_t a, int32_t b) {
    msg_log_format("vrk/274x", 20, a, b);
}
void vrk274x_msg_30(const char* object) {
    msg_log_format("vrk/274x", 30, str_nonnull(object));
}
void vrk274x_msg_50(int32_t dcode) {
    msg_log_format("vrk/274x", 50, dcode);
}
void vrk274x_msg_60(int32_t dcode) {
    msg_log_format("vrk/274x", 60, dcode);
}
void vrk274x_msg_70(const char* parameter) {
    msg_log_format("vrk/274x", 70, str_nonnull(parameter));
}
void vrk274x_msg_70_points(double first_x, double first_y, double last_x, double last_y) {
    msg_log_format("vrk/274x", 70, first_x, first_y, last_x, last_y);
}
void vrkgbr_msg_40(const char* path) {
    msg_log_format("vrk/gbr", 40, str_nonnull(path));
}
void vrkgbr_msg_50(const char* path, int32_t result) {
    msg_log_format("vrk/gbr", 50, str_nonnull(path), result);
}
void vrkgbr_msg_60(const char* object) {
    msg_log_format("vrk/gbr", 60, str_nonnull(object));
}
void vrkgbr_msg_80(int32_t value) {
    msg_log_format("vrk/gbr", 80, value);
}
void vrkgbr_msg_90(int32_t value) {
    msg_log_format("vrk/gbr", 90, value);
}

int32_t gbr_copy_reader_messages(const msg_list_t* reader_messages) {
    if (!reader_messages)
        return err_raise(ST_BAD_ARG);
    for (const msg_node_t* node = reader_messages->head; node; node = node->next) {
        char cls[64];
        std::snprintf(cls, sizeof cls, "%s %d [%d]", MSG_LOG_READER_CLASS, node->code, node->count);
        (void)msg_log_add_text(cls, node->text); // a text the log has no room for is left out
    }
    return ST_OK;
}

int32_t gbr_find_reader_message(int32_t code, msg_log_entry_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    const msg_log_t* log = bound_log();
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%s %d [", MSG_LOG_READER_CLASS, code);
    for (msg_log_entry_t* entry = log ? log->head : nullptr; entry; entry = entry->next) {
        if (entry->cls && std::strncmp(entry->cls, prefix, std::strlen(prefix)) == 0) {
            *out = entry;
            return ST_OK;
        }
    }
    return ST_NOT_FOUND;
}
