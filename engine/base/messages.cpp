#include "engine/base/messages.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstdio>

void msg_list_init(msg_list_t* list) {
    if (list)
        *list = msg_list_t{};
}

void msg_node_free(msg_node_t* node) {
    if (!node)
        return;
    mem_release(node->text);
    mem_release(node);
}

void msg_list_clear(msg_list_t* list) {
    if (!list)
        return;
    for (msg_node_t* node = list->head; node;) {
        msg_node_t* next = node->next;
        msg_node_free(node);
        node = next;
    }
    msg_list_init(list);
}

int32_t msg_list_new_node(msg_list_t* list, msg_node_t** out) {
    if (out)
        *out = nullptr;
    auto* node = mem_new_zeroed<msg_node_t>();
    if (!node)
        return err_raise(ST_NO_MEMORY);
    if (list)
        dlist_append(list, node);
    if (out)
        *out = node;
    else if (!list)
        msg_node_free(node); // neither linked nor handed out
    return ST_OK;
}

int32_t msg_list_find(const msg_list_t* list, int32_t code, const char* text, msg_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (msg_node_t* node = list ? list->head : nullptr; node; node = node->next) {
        if (node->code == code && str_icmp(node->text, text) == 0) {
            *out = node;
            break;
        }
    }
    return ST_OK;
}

void msg_list_add(msg_list_t* list, int32_t code, const char* text) {
    if (!list)
        return;
    // An empty text is stored as null; look it up the same way.
    const char* key = text && *text ? text : nullptr;
    msg_node_t* node = nullptr;
    (void)msg_list_find(list, code, key, &node); // not found leaves node null
    if (node) {
        ++node->count;
        return;
    }
    if (msg_list_new_node(list, &node) != ST_OK)
        return;
    node->code = code;
    node->count = 1;
    node->text = str_dup(key);
}

void msg_map_reader_codes(msg_list_t* list) {
    for (msg_node_t* node = list ? list->head : nullptr; node; node = node->next) {
        switch (node->code) {
        case MSG_CHECK_APT_UNDEFINED:
            node->code = MSG_APT_UNDEFINED;
            break;
        case MSG_CHECK_APT_SQUARE_LINE:
            node->code = MSG_APT_SQUARE_LINE;
            break;
        case MSG_CHECK_APT_CANNOT_DRAW:
            node->code = MSG_APT_CANNOT_DRAW;
            break;
        case MSG_CHECK_REGION_OPEN:
            node->code = MSG_REGION_OPEN;
            break;
        case MSG_READER_FILE_MISSING:
            node->code = MSG_FILE_MISSING;
            break;
        default:
            break;
        }
    }
}

void msg_add_missing_file(msg_list_t* list, const char* path) {
    msg_list_add(list, MSG_FILE_MISSING, path);
}

void msg_add_output_layer(msg_list_t* list, int32_t layer) {
    char text[32];
    std::snprintf(text, sizeof text, "LAYER=%d", layer);
    msg_list_add(list, MSG_OUTPUT_LAYER, text);
}

int32_t result_code_map(const msg_node_t* node) {
    switch (node ? node->code : 0) {
    case MSG_FILE_MISSING:
    case MSG_READER_FILE_MISSING:
        return PLEXAM_RESULT_FILE_MISSING;
    case MSG_APT_UNDEFINED:
        return PLEXAM_RESULT_APERTURE_UNDEFINED;
    case MSG_APT_SQUARE_LINE:
        return PLEXAM_RESULT_APERTURE_SQUARE_LINE;
    case MSG_APT_CANNOT_DRAW:
        return PLEXAM_RESULT_APERTURE_CANNOT_DRAW;
    case MSG_REGION_OPEN:
        return PLEXAM_RESULT_REGION_OPEN;
    case MSG_LAYER_MISSING:
        return PLEXAM_RESULT_LAYER_MISSING;
    case MSG_LAYER_EMPTY:
        return PLEXAM_RESULT_LAYER_EMPTY;
    case MSG_OUTPUT_LAYER:
        return PLEXAM_RESULT_LOOP_OUTPUT;
    default:
        return PLEXAM_RESULT_OTHER;
    }
}

void result_item_set(plexam_result_item_t* item, const msg_node_t* node) {
    item->code = result_code_map(node);
    item->count = node->count;
    item->text = str_dup(node->text);
}

void msg_list_to_result(plexam_result_t* result, msg_list_t* list) {
    if (!result || !list)
        return;
    result->count = 0;
    result->items = nullptr;
    if (list->count == 0)
        return;
    msg_map_reader_codes(list);
    auto* items = static_cast<plexam_result_item_t*>(
        mem_realloc(nullptr, static_cast<int32_t>(sizeof(plexam_result_item_t)) * list->count));
    if (!items) {
        err_set(ST_NO_MEMORY);
        return;
    }
    int32_t i = 0;
    for (const msg_node_t* node = list->head; node; node = node->next)
        result_item_set(&items[i++], node);
    result->items = items;
    result->count = i;
}

void result_free(plexam_result_t* result) {
    if (!result)
        return;
    for (int32_t i = 0; i < result->count && result->items; ++i)
        mem_release(result->items[i].text);
    mem_release(result->items);
    result->count = 0;
    result->items = nullptr;
}
