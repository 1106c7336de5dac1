/*
 * Reads and changes the display mode kept in the current project's dmode_t record, which is looked
 * up afresh on each call. Without a project, reading gives 1, while setting, pushing and popping
 * raise ST_NO_MEMORY.
 */
#include "engine/layers/display_mode.h"

#include "engine/base/status.h"
#include "engine/layers/engine_db.h"

namespace {

constexpr int32_t default_message_limit = 256;
constexpr int32_t mode_without_project = 1;

dmode_t* current_record() {
    prj_t* project = prj_current();
    return project ? &project->dmode : nullptr;
}

int32_t set_mode(int32_t mode) {
    dmode_t* record = current_record();
    if (!record)
        return err_raise(ST_NO_MEMORY);
    record->mode = mode;
    return 0;
}

} // namespace

void dmode_init(dmode_t* record) {
    if (record)
        *record = dmode_t{0, 0, default_message_limit, msg_log_t{}};
}

int32_t dmode_get() {
    const dmode_t* record = current_record();
    return record ? record->mode : mode_without_project;
}

int32_t dmode_set_0() {
    return set_mode(0);
}

int32_t dmode_set_1() {
    return set_mode(1);
}

int32_t dmode_push(int32_t mode) {
    dmode_t* record = current_record();
    if (!record)
        return err_raise(ST_NO_MEMORY);
    // There is one saved slot, so pushes do not nest: from mode 0, two pushes of 1 leave saved at
    // 1, and pop then gives 1, not 0.
    record->saved = record->mode;
    record->mode = mode;
    return 0;
}

int32_t dmode_push_1() {
    return dmode_push(1);
}

int32_t dmode_pop() {
    dmode_t* record = current_record();
    if (!record)
        return err_raise(ST_NO_MEMORY);
    record->mode = record->saved;
    return 0;
}
