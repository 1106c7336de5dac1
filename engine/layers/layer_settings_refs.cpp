#include "engine/layers/layer_settings_refs.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/owned_text.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/settings_envs.h"

#include <cstdint>

namespace {

layer_setting_ref_t* entry_of_name(layer_attr_t* attr, const char* name) {
    for (int32_t k = 0; k < attr->setting_count; ++k)
        if (str_icmp(str_nonnull(attr->settings[k].name), str_nonnull(name)) == 0)
            return &attr->settings[k];
    return nullptr;
}

int32_t add_entry(layer_attr_t* attr, const char* name, layer_setting_ref_t** out) {
    layer_setting_ref_t* entry = &attr->settings[attr->setting_count];
    *entry = layer_setting_ref_t{nullptr, -1, 0};
    if (int32_t status = owned_text_set(&entry->name, name))
        return status;
    if (const envs_named_t* named = envs_find_named(name)) {
        entry->a = named->a;
        entry->b = named->b;
    }
    ++attr->setting_count;
    *out = entry;
    return 0;
}

} // namespace

layer_setting_list_t* layer_setting_list() {
    layer_table_t* table = layer_table();
    return table ? &table->settings : nullptr;
}

void layer_settings_release(layer_attr_t* attr) {
    if (!attr)
        return;
    for (int32_t k = 0; k < attr->setting_count; ++k)
        mem_release(attr->settings[k].name);
    mem_release(attr->settings);
    attr->settings = nullptr;
    attr->setting_count = 0;
    for (layer_setting_ref_t*& slot : attr->setting_slots)
        slot = nullptr;
}

int32_t layer_settings_bind(layer_t* layer) {
    return layer_settings_bind_in(layer_table(), layer);
}

int32_t layer_settings_bind_in(layer_table_t* table, layer_t* layer) {
    if (!table || !layer)
        return err_raise(ST_BAD_ARG);
    layer_attr_t* attr = &layer->attr;
    layer_settings_release(attr);
    const layer_setting_list_t& list = table->settings;
    if (list.count <= 0)
        return 0;
    // Room for every node at once: the slots point into the array, so it never moves.
    const int64_t bytes = static_cast<int64_t>(sizeof(layer_setting_ref_t)) * list.count;
    if (bytes > INT32_MAX)
        return err_raise(ST_NO_MEMORY);
    attr->settings = static_cast<layer_setting_ref_t*>(mem_alloc(static_cast<int32_t>(bytes)));
    if (!attr->settings)
        return err_raise(ST_NO_MEMORY);
    for (const layer_setting_t* node = list.head; node; node = node->next) {
        layer_setting_ref_t* entry = entry_of_name(attr, node->name);
        if (!entry)
            if (int32_t status = add_entry(attr, node->name, &entry)) {
                layer_settings_release(attr);
                return status;
            }
        if (node->slot >= 0 && node->slot < LAYER_SETTING_SLOTS)
            attr->setting_slots[node->slot] = entry;
    }
    return 0;
}

int32_t layer_settings_unbind(layer_t* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer_settings_release(&layer->attr);
    return 0;
}

int32_t layer_settings_bind_all() {
    layer_table_t* table = layer_table();
    if (!table)
        return err_raise(ST_NO_MEMORY);
    for (layer_t* layer = layer_first_in(table); layer; layer = layer_next(layer))
        if (int32_t status = layer_settings_bind_in(table, layer))
            return status;
    return 0;
}

const layer_setting_ref_t* layer_setting_of_slot(const layer_t* layer, int32_t slot) {
    if (!layer || slot < 0 || slot >= LAYER_SETTING_SLOTS)
        return nullptr;
    return layer->attr.setting_slots[slot];
}
