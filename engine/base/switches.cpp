#include "engine/base/switches.h"

#include "engine/base/dlist.h"
#include "engine/base/engine_state.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

namespace {

constexpr const char* known_switches[] = {"dpf",     "loop",   "odb",     "offset",
                                          "outline", "scmask", "loopmask"};

} // namespace

sw_list_t* sw_list() {
    return state_switch_list();
}

int32_t sw_find(const sw_list_t* list, const char* name, sw_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (sw_node_t* node = list ? list->head : nullptr; node; node = node->next) {
        if (str_icmp(node->name, name) == 0) {
            *out = node;
            break;
        }
    }
    return ST_OK;
}

int32_t sw_get(const char* name) {
    sw_node_t* node = nullptr;
    (void)sw_find(sw_list(), name, &node); // not found leaves node null
    return node ? node->value : -1;
}

void sw_allow(const char* name) {
    sw_node_t* node = nullptr;
    (void)sw_find(sw_list(), name, &node); // not found leaves node null
    if (node)
        node->value = 0;
}

void sw_list_reset(sw_list_t* list) {
    if (!list)
        return;
    // The entries of an earlier start are released, so that a host that calls plexam_init
    // again does not leak them.
    sw_list_clear(list);
    for (const char* name : known_switches)
        (void)sw_list_add(list, name); // out of memory is recorded by the allocator
}

void sw_list_clear(sw_list_t* list) {
    if (!list)
        return;
    for (sw_node_t* node = list->head; node;) {
        sw_node_t* next = node->next;
        mem_release(node->name);
        mem_release(node);
        node = next;
    }
    *list = sw_list_t{};
}

int32_t sw_list_new_node(sw_list_t* list, sw_node_t** out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    auto* node = mem_new_zeroed<sw_node_t>();
    if (!node)
        return err_raise(ST_NO_MEMORY);
    node->value = 1;
    dlist_append(list, node);
    *out = node;
    return ST_OK;
}

int32_t sw_list_add_value(sw_list_t* list, const char* name, int32_t value) {
    sw_node_t* node = nullptr;
    if (const int32_t status = sw_list_new_node(list, &node))
        return status;
    node->name = str_dup(name);
    node->value = value;
    return ST_OK;
}

int32_t sw_list_add(sw_list_t* list, const char* name) {
    return sw_list_add_value(list, name, 1);
}

int32_t sw_list_copy(sw_list_t* destination, const sw_list_t* source) {
    if (!destination)
        return err_raise(ST_BAD_ARG);
    sw_list_reset(destination);
    for (const sw_node_t* node = source ? source->head : nullptr; node; node = node->next)
        if (const int32_t status = sw_list_add_value(destination, node->name, node->value))
            return status;
    return ST_OK;
}
