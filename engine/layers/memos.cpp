#include "engine/layers/memos.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/owned_text.h"

namespace {

void memo_free(memo_t* memo) {
    mem_release(memo->text);
    mem_release(memo->name);
    slist_clear(&memo->lines);
    mem_release(memo);
}

} // namespace

int32_t memo_list_init(memo_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    *list = memo_list_t{};
    return 0;
}

int32_t memo_list_clear(memo_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (memo_t* m = list->head; m;) {
        memo_t* next = m->next;
        memo_free(m);
        m = next;
    }
    *list = memo_list_t{};
    return 0;
}

int32_t memo_new(memo_list_t* list, memo_t** out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<memo_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    slist_init(&(*out)->lines);
    dlist_append(list, *out);
    return 0;
}

int32_t memo_find(const memo_list_t* list, const char* name, memo_t** out) {
    if (!list || !name || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (memo_t* m = list->head; m; m = m->next)
        if (str_icmp(memo_name(m), name) == 0) {
            *out = m;
            break;
        }
    return 0;
}

int32_t memo_get(memo_list_t* list, const char* name, memo_t** out) {
    if (const int32_t status = memo_find(list, name, out))
        return status;
    if (*out)
        return 0;
    if (const int32_t status = memo_new(list, out))
        return status;
    return memo_set_name(*out, name);
}

int32_t memo_set_name(memo_t* memo, const char* name) {
    if (!memo)
        return err_raise(ST_BAD_ARG);
    return owned_text_set(&memo->name, name);
}

int32_t memo_set_text(memo_t* memo, const char* text) {
    if (!memo)
        return err_raise(ST_BAD_ARG);
    return owned_text_set(&memo->text, text);
}

const char* memo_name(const memo_t* memo) {
    return memo && memo->name ? memo->name : "";
}

const char* memo_text(const memo_t* memo) {
    return memo && memo->text ? memo->text : "";
}

int32_t memo_add_line(memo_t* memo, const char* line) {
    if (!memo)
        return err_raise(ST_BAD_ARG);
    return slist_append(&memo->lines, line ? line : "");
}

memo_list_t* prj_memos() {
    prj_t* project = prj_current();
    return project ? &project->memos : nullptr;
}
