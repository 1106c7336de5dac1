#include "engine/layers/layer_attr.h"

#include "engine/base/memory.h"
#include "engine/base/message_files.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_settings_refs.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/owned_text.h"

#include <iterator>

namespace {

// The kind list in its stored order: a kind's position is what the project file and the kind texts
// go by.
constexpr int32_t kind_list[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019,
                                 1020, 1021, 1022, 1100, 1101, 1102, 2000, 2001, -1};
constexpr int32_t kind_count = static_cast<int32_t>(std::size(kind_list));

} // namespace

void layer_attr_init(layer_attr_t* attr) {
    *attr = layer_attr_t{};
    attr->kind = LAYER_KIND_NONE;
    attr->display.colour[0][0] = 3;
    attr->display.colour[0][1] = 3;
    for (int32_t pair = 1; pair < 3; ++pair)
        attr->display.colour[pair][0] = attr->display.colour[pair][1] = -1;
    attr->width_index = -1;
}

void layer_attr_reset(layer_attr_t* attr) {
    mem_release(attr->name);
    mem_release(attr->text2);
    mem_release(attr->source);
    mem_release(attr->pending_aptset);
    mem_release(attr->pending_drills);
    mem_release(attr->display.text);
    keyrec_list_clear(&attr->keyed);
    layer_settings_release(attr);
    layer_attr_init(attr);
}

int32_t layer_kind_is_drill(int32_t kind) {
    return kind == LAYER_KIND_DRILL || kind == LAYER_KIND_ACRYLIC_DRILL_TOP ||
           kind == LAYER_KIND_ACRYLIC_DRILL_BOTTOM;
}

int32_t layer_kind_index(int32_t kind) {
    for (int32_t i = 0; i < kind_count; ++i)
        if (kind_list[i] == kind)
            return i;
    return 0;
}

int32_t layer_kind_of_index(int32_t index) {
    return index >= 0 && index < kind_count ? kind_list[index] : -1;
}

const char* layer_name(const layer_t* layer) {
    return layer ? str_nonnull(layer->attr.name) : "";
}

const char* layer_display_name(const layer_t* layer) {
    if (!layer)
        return "";
    if (layer->attr.name && *layer->attr.name)
        return layer->attr.name;
    return msf_format(LAYER_KIND_TEXTS, layer_kind_index(layer->attr.kind));
}

int32_t layer_set_name(layer_t* layer, const char* name) {
    return layer ? owned_text_set(&layer->attr.name, name) : err_raise(ST_BAD_ARG);
}

const char* layer_source(const layer_t* layer) {
    return layer ? str_nonnull(layer->attr.source) : "";
}

int32_t layer_set_source(layer_t* layer, const char* path) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    if (str_cmp(layer_source(layer), str_nonnull(path)) == 0)
        return 0;
    return owned_text_set(&layer->attr.source, path);
}

int32_t layer_kind(const layer_t* layer) {
    return layer ? layer->attr.kind : LAYER_KIND_NONE;
}

int32_t layer_set_kind(layer_t* layer, int32_t kind) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.kind = kind;
    return 0;
}

int32_t layer_is_drill(const layer_t* layer) {
    return layer ? layer_kind_is_drill(layer->attr.kind) : 0;
}

int32_t layer_flags_set(layer_t* layer, uint32_t bits) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.flags |= bits;
    return 0;
}

int32_t layer_flags_clear(layer_t* layer, uint32_t bits) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.flags &= ~bits;
    return 0;
}

int32_t layer_flags_test(const layer_t* layer, uint32_t bits) {
    return layer && (layer->attr.flags & bits) ? 1 : 0;
}

int32_t layer_mark_changed(layer_t* layer) {
    return layer_flags_set(layer, LAYER_CHANGED);
}

int32_t layer_clear_changed(layer_t* layer) {
    return layer_flags_clear(layer, LAYER_CHANGED);
}

int32_t layer_is_changed(const layer_t* layer) {
    return layer_flags_test(layer, LAYER_CHANGED);
}

int32_t layer_mark_selected(const char* selection) {
    return layer_mark_selected_in(layer_table(), selection);
}

int32_t layer_mark_selected_in(layer_table_t* table, const char* selection) {
    if (!table || !selection)
        return err_raise(ST_BAD_ARG);
    for (layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (sel_contains(selection, l->number))
            (void)layer_mark_changed(l); // cannot fail: the layer is given
    return 0;
}

int32_t layer_set_keyed_value(layer_t* layer, int32_t value, int32_t key) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    keyrec_t* entry = keyrec_get(&layer->attr.keyed, key);
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    entry->values[0] = value;
    return 0;
}

int32_t layer_keyed_reset(layer_t* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    keyrec_list_clear(&layer->attr.keyed);
    return 0;
}

int32_t layer_set_pending_aptset(layer_t* layer, const char* name) {
    return layer ? owned_text_set(&layer->attr.pending_aptset, name) : err_raise(ST_BAD_ARG);
}

int32_t layer_clear_pending_aptset(layer_t* layer) {
    return layer_set_pending_aptset(layer, nullptr);
}
