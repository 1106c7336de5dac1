#include "engine/layers/layer_setting_list.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

int32_t layer_setting_list_init(layer_setting_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    *list = layer_setting_list_t{};
    return ST_OK;
}

int32_t layer_setting_list_clear(layer_setting_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    dlist_release(list, layer_setting_free);
    return ST_OK;
}

int32_t layer_setting_append(layer_setting_list_t* list, layer_setting_t** out) {
    if (out)
        *out = nullptr;
    if (!list)
        return err_raise(ST_BAD_ARG);
    auto* node = static_cast<layer_setting_t*>(mem_realloc(nullptr, sizeof(layer_setting_t)));
    if (!node)
        return err_raise(ST_NO_MEMORY);
    (void)layer_setting_init(node); // cannot fail: the node is not null
    dlist_append(list, node);
    if (out)
        *out = node;
    return ST_OK;
}

int32_t layer_setting_add(layer_setting_list_t* list, int32_t slot, const char* name) {
    layer_setting_t* node = nullptr;
    if (const int32_t status = layer_setting_append(list, &node))
        return status;
    node->slot = slot;
    node->name = str_dup(name);
    return ST_OK;
}

int32_t layer_setting_init(layer_setting_t* node) {
    if (!node)
        return err_raise(ST_BAD_ARG);
    *node = layer_setting_t{};
    return ST_OK;
}

int32_t layer_setting_release(layer_setting_t* node) {
    if (!node)
        return err_raise(ST_BAD_ARG);
    mem_release(node->name);
    node->name = nullptr;
    return ST_OK;
}

int32_t layer_setting_free(layer_setting_t* node) {
    if (!node)
        return err_raise(ST_BAD_ARG);
    (void)layer_setting_release(node); // cannot fail: the node is not null
    mem_release(node);
    return ST_OK;
}
