#include "engine/project/project_layers.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/items/gitem.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_kind_names.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"
#include "engine/project/group_nesting.h"
#include "engine/project/pfile_lines.h"
#include "engine/project/project_file.h"
#include "engine/text/array_placement.h"
#include "engine/text/gitem_text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kLayers = "kq2-layers";
constexpr const char* kLayer = "kq2-layer";
constexpr const char* kAttr = "kq2-layer-attr";
constexpr const char* kGroupList = "kq2-layer-arrayss";
constexpr const char* kArray = "kq2-layer-array";
constexpr const char* kRoot = "kq2-layer-arrays_root";
constexpr const char* kGroup = "kq2-layer-arrays";
constexpr const char* kShapeList = "kq2-shapess";
constexpr const char* kShape = "kq2-shapes";

bool is_live(const arr_t* array) {
    return !(array->flags & ARR_DELETED);
}

bool owns_sub(const arr_t* array) {
    return array->sub && !(array->flags & ARR_SHARED_SUB);
}

bool cancelled() {
    return sig_is_cancel() != 0;
}

void write_text(setf_t* file, int32_t key, const char* text) {
    if (text && *text)
        setf_write(file, key, fld_quote(text));
}

void write_box(setf_t* file, int32_t key, const box_t& b) {
    std::string text = txt_real(b.xmin);
    for (double v : {b.ymin, b.xmax, b.ymax})
        text.append(" ").append(txt_real(v));
    setf_write(file, key, text.c_str());
}

void read_box(const char* text, box_t* box) {
    // A missing number reads as 0.
    (void)setf_text_real(text, 0, &box->xmin);
    (void)setf_text_real(text, 1, &box->ymin);
    (void)setf_text_real(text, 2, &box->xmax);
    (void)setf_text_real(text, 3, &box->ymax);
}

std::string display_text(const layer_display_t& d) {
    char text[160];
    std::snprintf(text, sizeof text, "0,%d,%d,%d,%d,%d,%d,%d,%d", d.colour[0][0], d.colour[0][1],
                  d.colour[1][0], d.colour[1][1], d.colour[2][0], d.colour[2][1], d.switch_a,
                  d.switch_b);
    return text;
}

// Items 1 to 8 of the comma-separated text; 0 for a missing item.
void display_parse(const char* text, layer_display_t* d) {
    int32_t values[8] = {};
    for (int32_t i = 0; i < 8; ++i)
        (void)fld_item_int(text ? text : "", ',', i + 1, &values[i]); // a missing item stays 0
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t c = 0; c < 2; ++c)
            d->colour[p][c] = values[p * 2 + c];
    d->switch_a = values[6];
    d->switch_b = values[7];
}

// Ends a long-line section: the line that ended it goes back to the normal line reader.
void hand_back(setf_t* file, const setf_long_t& line) {
    setf_line_t held{};
    std::snprintf(held.text, sizeof held.text, "%s", line.text ? line.text : "");
    held.key = line.key;
    (void)setf_push_back(file, &held); // file is never null here
}

} // namespace

// --- Id map ----------------------------------------------------------------------------------

int32_t pfile_ref_new(pfile_refmap_t* map, pfile_ref_t** out) {
    if (!map || !out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<pfile_ref_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (*out)->id = -1;
    dlist_append(map, *out);
    return 0;
}

int32_t pfile_ref_add(pfile_refmap_t* map, int32_t id, arr_group_t* target, pfile_ref_t** out) {
    pfile_ref_t* node = nullptr;
    if (const int32_t status = pfile_ref_new(map, &node))
        return status;
    node->id = id;
    node->target = target;
    if (out)
        *out = node;
    return 0;
}

int32_t pfile_ref_find(const pfile_refmap_t* map, int32_t id, pfile_ref_t** out) {
    if (!map || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (pfile_ref_t* n = map->head; n; n = n->next)
        if (n->id == id) {
            *out = n;
            break;
        }
    return 0;
}

int32_t pfile_ref_has_flag(const pfile_ref_t* node, uint32_t flag) {
    return node && (node->flags & flag) ? 1 : 0;
}

int32_t pfile_ref_set_flag(pfile_ref_t* node, uint32_t flag) {
    if (!node)
        return err_raise(ST_BAD_ARG);
    node->flags |= flag;
    return 0;
}

int32_t pfile_ref_clear_flag(pfile_ref_t* node, uint32_t flag) {
    if (!node)
        return err_raise(ST_BAD_ARG);
    node->flags &= ~flag;
    return 0;
}

int32_t pfile_refmap_clear(pfile_refmap_t* map) {
    if (!map)
        return err_raise(ST_BAD_ARG);
    dlist_release(map, [](pfile_ref_t* n) { mem_release(n); });
    return 0;
}

// --- Numbering -------------------------------------------------------------------------------

int32_t pfile_number_group_tree(layer_t* layer, arr_group_t* group) {
    if (!layer || !group)
        return err_raise(ST_BAD_ARG);
    group->id = layer->group_counter++;
    for (arr_t* a = group->head; a; a = a->next)
        if (is_live(a) && owns_sub(a))
            (void)pfile_number_group_tree(layer, a->sub); // never null here
    return 0;
}

void pfile_unnumber_group_tree(arr_group_t* group) {
    if (!group)
        return;
    group->id = -1;
    for (arr_t* a = group->head; a; a = a->next)
        if (owns_sub(a))
            pfile_unnumber_group_tree(a->sub);
}

int32_t pfile_number_groups(layer_t* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->group_counter = 0;
    for (arr_group_t* g = layer->free_groups.head; g; g = g->next)
        (void)pfile_number_group_tree(layer, g); // never null here
    if (arr_group_t* root = layer->image.sub)
        (void)pfile_number_group_tree(layer, root); // never null here
    return 0;
}

int32_t pfile_unnumber_groups(layer_t* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    for (arr_group_t* g = layer->free_groups.head; g; g = g->next)
        pfile_unnumber_group_tree(g);
    pfile_unnumber_group_tree(layer->image.sub);
    layer->group_counter = 0;
    return 0;
}

int32_t pfile_number_shapes(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    int32_t index = 0;
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        s->index = index++;
    return 0;
}

int32_t pfile_unnumber_shapes(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (lshape_t* s = list->head; s; s = s->next)
        s->index = -1;
    return 0;
}

int32_t pfile_layer_items(const layer_t* layer) {
    return layer ? lshape_list_count_items(&layer->shapes) : 0;
}

int32_t pfile_table_items(const layer_table_t* table) {
    int32_t count = 0;
    for (layer_t* l = layer_first_in(table); l; l = layer_next(l))
        count += pfile_layer_items(l);
    return count;
}

// --- Writing ---------------------------------------------------------------------------------

int32_t pfile_write_layer_attr(setf_t* file, const layer_t* layer) {
    if (!file || !layer)
        return err_raise(ST_BAD_ARG);
    const layer_attr_t& a = layer->attr;
    setf_begin_section(file, 10, kAttr);
    setf_printf(file, 100, "%d", static_cast<int32_t>(a.flags));
    if (const char* kind = layer_kind_name(a.kind))
        setf_write(file, 110, kind);
    write_text(file, 120, a.name);
    write_text(file, 130, a.text2);
    write_text(file, 140, a.source);
    if (a.aptset)
        write_text(file, 200, a.aptset->name);
    if (a.drills)
        write_text(file, 230, a.drills->drills.name);
    setf_write(file, 210, display_text(a.display).c_str());
    setf_printf(file, 220, "%d", a.width_index);
    setf_printf(file, 300, "%d", a.setting_count);
    setf_printf(file, 330, "%d", a.stored);
    setf_end_section(file, 10, kAttr);
    return 0;
}

int32_t pfile_write_array(setf_t* file, arr_t* array, int32_t level, const char* name) {
    if (!file || !array || !name)
        return err_raise(ST_BAD_ARG);
    arrpl_t placement{array->nx, array->ny, array->step_x, array->step_y, array->xform};
    char repetition[SETF_LINE_SIZE];
    arrpl_to_text(&placement, repetition, sizeof repetition);
    // The number read from a file names no group once the groups are numbered anew: an array
    // without a group (its number named none, or one another array took) stores none, or the
    // file read again would hand it whichever group now has that number.
    array->level = array->sub ? array->sub->id : -1;
    if (array->shape)
        array->shape_index = array->shape->index;
    setf_begin_section(file, level, name);
    setf_printf(file, 100, "%d", static_cast<int32_t>(array->flags));
    write_text(file, 110, array->name);
    write_text(file, 120, array->text1);
    write_text(file, 121, array->text2);
    setf_write(file, 130, repetition);
    write_box(file, 140, array->box);
    setf_printf(file, 170, "%d", array->value);
    setf_printf(file, 200, "%d", array->level);
    write_text(file, 300, array->shape_name);
    setf_printf(file, 310, "%d", array->shape_index);
    setf_end_section(file, level, name);
    return 0;
}

int32_t pfile_write_group(setf_t* file, arr_group_t* group, int32_t level, const char* name) {
    if (!file || !group || !name)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    write_text(file, 100, group->name);
    setf_printf(file, 110, "%d", group->id);
    for (arr_t* a = group->head; a; a = a->next)
        if (is_live(a))
            (void)pfile_write_array(file, a, level + 2, kArray); // never null here
    setf_end_section(file, level, name);
    return 0;
}

int32_t pfile_write_group_tree(setf_t* file, arr_group_t* group, int32_t level, const char* name) {
    if (!file || !group)
        return err_raise(ST_BAD_ARG);
    (void)pfile_write_group(file, group, level, name); // never null here
    for (arr_t* a = group->head; a; a = a->next)
        if (is_live(a) && owns_sub(a))
            (void)pfile_write_group_tree(file, a->sub, level, name); // never null here
    return 0;
}

int32_t pfile_write_group_list(setf_t* file, layer_t* layer) {
    if (!file || !layer)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 10, kGroupList);
    setf_printf(file, 100, "%d", layer->free_groups.count);
    for (arr_group_t* g = layer->free_groups.head; g; g = g->next)
        setf_printf(file, 110, "%d", g->id);
    // Each free group goes with the groups below its arrays: they are numbered with it, and
    // the arrays refer to them by number, so a file without them lost them on reading. The
    // reader takes every group of the section into its id map, listed or not.
    for (arr_group_t* g = layer->free_groups.head; g; g = g->next)
        (void)pfile_write_group_tree(file, g, 12, kGroup); // never null here
    setf_end_section(file, 10, kGroupList);
    return 0;
}

int32_t pfile_write_arrays_root(setf_t* file, arr_group_t* root) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 10, kRoot);
    if (root)
        (void)pfile_write_group_tree(file, root, 12, kGroup); // never null here
    setf_end_section(file, 10, kRoot);
    return 0;
}

int32_t pfile_write_shape(setf_t* file, lshape_t* shape, int32_t level, const char* name) {
    if (!file || !shape || !name)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    write_text(file, 100, shape->name);
    setf_printf(file, 110, "%d", shape->index);
    setf_printf(file, 120, "%d", static_cast<int32_t>(shape->flags));
    write_box(file, 130, shape->box);
    tbuf_t text;
    (void)tbuf_init(&text); // a local buffer
    const litem_t* previous = nullptr;
    for (litem_t* item = lshape_first(shape); item; item = litem_next(item)) {
        if (sig_step())
            break;
        if (!previous || previous->flags != item->flags)
            setf_printf(file, 200, "%d", static_cast<int32_t>(item->flags));
        if (!previous || previous->dcode != item->dcode)
            setf_printf(file, 210, "%d", item->dcode);
        if (const int32_t status = gitem_to_text(&item->item, &text)) {
            (void)tbuf_free_text(&text); // a local buffer
            return status; // no memory for the text: a short item line would corrupt the file
        }
        setf_long_write(file, 1000, tbuf_text(&text));
        previous = item;
    }
    (void)tbuf_free_text(&text); // a local buffer
    setf_end_section(file, level, name);
    return 0;
}

int32_t pfile_write_shapes(setf_t* file, lshape_list_t* list, int32_t level, const char* name) {
    if (!file || !list || !name)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    // A shape whose item text finds no memory stops the writing: the file would lose its items.
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        if (const int32_t status = pfile_write_shape(file, s, level + 2, kShape))
            return status;
    setf_end_section(file, level, name);
    return 0;
}

int32_t pfile_write_layer(setf_t* file, layer_t* layer) {
    if (!file || !layer)
        return err_raise(ST_BAD_ARG);
    (void)pfile_number_groups(layer);          // never null here
    (void)pfile_number_shapes(&layer->shapes); // never null here
    setf_begin_section(file, 8, kLayer);
    setf_printf(file, 100, "%d", layer->number);
    (void)pfile_write_layer_attr(file, layer); // never null here
    const bool stopped = pfile_write_group_list(file, layer) || cancelled() ||
                         pfile_write_array(file, &layer->image, 10, kArray) || cancelled() ||
                         pfile_write_arrays_root(file, layer->image.sub) || cancelled() ||
                         pfile_write_shapes(file, &layer->shapes, 10, kShapeList) || cancelled();
    if (!stopped)
        setf_end_section(file, 8, kLayer);
    (void)pfile_unnumber_groups(layer);          // never null here
    (void)pfile_unnumber_shapes(&layer->shapes); // never null here
    return stopped ? 1 : 0;
}

int32_t pfile_write_layers(setf_t* file, layer_table_t* table) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 6, kLayers);
    for (layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (pfile_write_layer(file, l))
            return 1;
    setf_end_section(file, 6, kLayers);
    return 0;
}

// --- Reading ---------------------------------------------------------------------------------

int32_t pfile_read_layer_attr(setf_t* file, layer_t* layer) {
    if (!file || !layer)
        return err_raise(ST_BAD_ARG);
    layer_attr_t& a = layer->attr;
    layer_attr_reset(&a);
    std::string kind;
    std::string display;
    int32_t flags = 0;
    const int32_t status = pfile_read_section(file, 10, [&](const setf_line_t& line) {
        switch (line.key) {
        case 100:
            (void)setf_text_int(line.text, 0, &flags); // a missing number reads as 0
            a.flags = static_cast<uint32_t>(flags);
            break;
        case 110:
            (void)fld_word(line.text, 0, &kind); // a missing word stays empty
            break;
        case 120:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &a.name);
            break;
        case 130:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &a.text2);
            break;
        case 140:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &a.source);
            break;
        case 200:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &a.pending_aptset);
            break;
        case 230:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &a.pending_drills);
            break;
        case 210:
            display = line.text;
            break;
        case 220:
            (void)setf_text_int(line.text, 0, &a.width_index); // a missing number reads as 0
            break;
        case 330:
            (void)setf_text_int(line.text, 0, &a.stored); // a missing number reads as 0
            break;
        default: // 300, the count of the layer-setting references, is rebuilt by binding
            break;
        }
    });
    a.kind = kind.empty() ? -1 : layer_kind_from_text(kind.c_str());
    display_parse(display.c_str(), &a.display);
    return status;
}

int32_t pfile_read_array(setf_t* file, arr_t* array, int32_t level, const char* name) {
    if (!file || !array || !name)
        return err_raise(ST_BAD_ARG);
    std::string repetition;
    int32_t flags = 0;
    const int32_t status = pfile_read_section(file, level, [&](const setf_line_t& line) {
        switch (line.key) {
        case 100:
            (void)setf_text_int(line.text, 0, &flags); // a missing number reads as 0
            array->flags = static_cast<uint32_t>(flags);
            break;
        case 110:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &array->name);
            break;
        case 120:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &array->text1);
            break;
        case 121:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &array->text2);
            break;
        case 130:
            (void)fld_word(line.text, 0, &repetition); // a missing word stays empty
            break;
        case 140:
            read_box(line.text, &array->box);
            break;
        case 170:
            (void)setf_text_int(line.text, 0, &array->value); // a missing number reads as 0
            break;
        case 200:
            (void)setf_text_int(line.text, 0, &array->level); // a missing number reads as 0
            break;
        case 300:
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &array->shape_name);
            break;
        case 310:
            (void)setf_text_int(line.text, 0, &array->shape_index); // a missing number reads as 0
            break;
        default:
            break;
        }
    });
    arrpl_t placement{};
    arrpl_from_text(repetition.empty() ? nullptr : repetition.c_str(), &placement);
    array->nx = placement.columns;
    array->ny = placement.rows;
    array->step_x = placement.step_x;
    array->step_y = placement.step_y;
    array->xform = placement.transform;
    return status;
}

int32_t pfile_read_group(setf_t* file, arr_group_t* group) {
    if (!file || !group)
        return err_raise(ST_BAD_ARG);
    return pfile_read_section(file, 12, [&](const setf_line_t& line) {
        if (line.key == 100) {
            // A missing word leaves the text null.
            (void)setf_text_word_dup_to(line.text, 0, &group->name);
        } else if (line.key == 110) {
            (void)setf_text_int(line.text, 0, &group->id); // a missing number reads as 0
        } else if (pfile_opens(line, 14, kArray)) {
            arr_t* array = nullptr;
            if (arr_new(group, &array) == 0)
                // The end of the file or a cancel also ends this section.
                (void)pfile_read_array(file, array, 14, kArray);
        }
    });
}

namespace {

// A group that belongs to no list yet, entered in the id map under its id once read; one that
// cannot be entered is freed.
void read_loose_group(setf_t* file, pfile_refmap_t* map) {
    arr_group_t* group = nullptr;
    if (arr_group_new(nullptr, &group) || !group)
        return;
    (void)pfile_read_group(file, group); // the end of the file or a cancel also ends this section
    if (pfile_ref_add(map, group->id, group, nullptr))
        arr_group_free(group);
}

} // namespace

int32_t pfile_read_group_list(setf_t* file, layer_t* layer, pfile_refmap_t* map) {
    if (!file || !layer || !map)
        return err_raise(ST_BAD_ARG);
    std::vector<int32_t> ids;
    size_t room = 0;
    bool counted = false;
    const int32_t status = pfile_read_section(file, 10, [&](const setf_line_t& line) {
        if (line.key == 100) {
            int32_t count = 0;
            (void)setf_text_int(line.text, 0, &count); // a missing number reads as 0
            ids.clear();
            room = count > 0 ? static_cast<size_t>(count) : 0;
            counted = true;
        } else if (line.key == 110) {
            int32_t id = -1;
            (void)setf_text_int(line.text, 0, &id); // a missing number reads as 0
            if (counted && id >= 0 && ids.size() < room)
                ids.push_back(id);
        } else if (pfile_opens(line, 12, kGroup)) {
            read_loose_group(file, map);
        }
    });
    // Never null here; a tree nested too deep refuses the load.
    if (pfile_link_groups(&layer->free_groups, static_cast<int32_t>(ids.size()), ids.data(), map))
        pfile_damage_mark_as(PFILE_TOO_DEEP);
    return status;
}

int32_t pfile_read_arrays_root(setf_t* file, pfile_refmap_t* map) {
    if (!file || !map)
        return err_raise(ST_BAD_ARG);
    return pfile_read_section(file, 10, [&](const setf_line_t& line) {
        if (pfile_opens(line, 12, kGroup))
            read_loose_group(file, map);
    });
}

int32_t pfile_read_shape(setf_t* file, lshape_t* shape, int32_t level, const char* name) {
    if (!file || !shape || !name)
        return err_raise(ST_BAD_ARG);
    (void)lshape_reset(shape); // cannot fail: the shape is given
    litem_head_t head{0, -1};
    int32_t flags = 0;
    if (const int32_t status = setf_enter(file, level, name))
        return status;
    setf_long_t line{};
    int32_t status = 0;
    // The first item that could not be stored: the section is still read to its end, so that
    // the reader stays in step with the file, and the failure is the result.
    int32_t store_failure = 0;
    while ((status = setf_long_read_step(file, &line)) == 0) {
        switch (line.key) {
        case 100:
            // A missing word leaves the text null.
            (void)setf_long_word_dup_to(&line, 0, &shape->name);
            break;
        case 110:
            (void)setf_long_int(&line, 0, &shape->index); // a missing number reads as 0
            break;
        case 120:
            (void)setf_long_int(&line, 0, &flags); // a missing number reads as 0
            shape->flags = static_cast<uint32_t>(flags);
            break;
        case 130:
            read_box(line.text, &shape->box);
            break;
        case 200:
            (void)setf_long_int(&line, 0, &flags); // a missing number reads as 0
            head.flags = static_cast<uint32_t>(flags);
            break;
        case 210:
            (void)setf_long_int(&line, 0, &head.dcode); // a missing number reads as 0
            break;
        case 1000: {
            gitem_t item;
            gitem_init(&item);
            // a text that does not parse leaves kind 0, marked below
            (void)gitem_from_text(line.text, &item);
            if (gitem_kind(item.code) == 0 && line.text && *line.text)
                pfile_damage_mark(); // an item text that does not parse
            const int32_t stored = lshape_add_gitem_raw(shape, &head, &item, nullptr);
            if (stored && !store_failure)
                store_failure = stored;
            gitem_clear(&item); // what the shape did not take over
            break;
        }
        default:
            break;
        }
    }
    if (status == SETF_END_OF_SECTION) {
        // The ending line is held as a long record; the enclosing readers read normal lines.
        setf_long_t ending{};
        // The line pushed back at the section's end is there.
        (void)setf_long_read_any(file, &ending);
        hand_back(file, ending);
        status = 0;
    }
    (void)setf_pop_level(file); // entered above, so a level to leave
    return status ? status : store_failure;
}

int32_t pfile_read_shapes(setf_t* file, lshape_list_t* list, int32_t level, const char* name) {
    if (!file || !list || !name)
        return err_raise(ST_BAD_ARG);
    (void)lshape_list_reset(list); // cannot fail: the list is given
    return pfile_read_section(file, level, [&](const setf_line_t& line) {
        lshape_t* shape = nullptr;
        if (pfile_opens(line, level + 2, kShape) && lshape_new(list, &shape) == 0)
            // The end of the file or a cancel also ends this section; an item the shape could
            // not take is out of memory, recorded for the command that reads.
            (void)pfile_read_shape(file, shape, level + 2, kShape);
    });
}

// --- Resolving -------------------------------------------------------------------------------

namespace {

// Takes the group the array refers to, then those of the arrays in it, `depth` levels below the
// first; a tree nesting deeper than any real project is not taken further (PFILE_TOO_DEEP), so
// that the recursion stays bounded whatever the file holds.
int32_t resolve_groups(arr_t* array, pfile_refmap_t* map, int32_t depth) {
    // Arrays sharing a group take it once its owner has (pfile_resolve_shared).
    if (array->sub || (array->flags & ARR_SHARED_SUB))
        return 0;
    pfile_ref_t* node = nullptr;
    (void)pfile_ref_find(map, array->level, &node); // an id not in the map leaves node null
    if (!node || pfile_ref_has_flag(node, PFILE_REF_TAKEN))
        return 0;
    if (depth >= PFILE_MAX_GROUP_NESTING)
        return PFILE_TOO_DEEP;
    (void)pfile_ref_set_flag(node, PFILE_REF_TAKEN); // never null here
    array->sub = node->target;
    node->target->owner = array;
    int32_t status = 0;
    for (arr_t* a = node->target->head; a && status == 0; a = a->next)
        if (is_live(a))
            status = resolve_groups(a, map, depth + 1);
    return status;
}

// Releases the layer's root group and free groups with everything below them. Shared
// references are not followed by the release, so a loop among them frees nothing twice.
void drop_group_trees(layer_t* layer) {
    (void)arr_clear(&layer->image); // cannot fail: the array is given
    (void)arr_init(&layer->image);  // cannot fail: the array is given
    dlist_release(&layer->free_groups, arr_group_free);
}

} // namespace

int32_t pfile_resolve_groups(arr_t* array, pfile_refmap_t* map) {
    if (!array || !map)
        return err_raise(ST_BAD_ARG);
    return resolve_groups(array, map, 0);
}

int32_t pfile_resolve_shared(arr_group_t* group, const pfile_refmap_t* map) {
    if (!group || !map)
        return err_raise(ST_BAD_ARG);
    for (arr_t* a = group->head; a; a = a->next) {
        if (!is_live(a))
            continue;
        if (owns_sub(a)) {
            (void)pfile_resolve_shared(a->sub, map); // never null here
        } else if ((a->flags & ARR_SHARED_SUB) && !a->sub) {
            pfile_ref_t* node = nullptr;
            (void)pfile_ref_find(map, a->level, &node); // an id not in the map leaves node null
            if (node && pfile_ref_has_flag(node, PFILE_REF_TAKEN))
                a->sub = node->target;
        }
    }
    return 0;
}

int32_t pfile_link_groups(arr_group_list_t* groups, int32_t count, const int32_t* ids,
                          pfile_refmap_t* map) {
    if (!groups || !map || (count > 0 && !ids))
        return err_raise(ST_BAD_ARG);
    for (int32_t i = 0; i < count; ++i) {
        pfile_ref_t* node = nullptr;
        (void)pfile_ref_find(map, ids[i], &node); // an id not in the map leaves node null
        if (!node || pfile_ref_has_flag(node, PFILE_REF_TAKEN))
            continue;
        (void)pfile_ref_set_flag(node, PFILE_REF_TAKEN); // never null here
        dlist_append(groups, node->target);
        for (arr_t* a = node->target->head; a; a = a->next)
            if (is_live(a))
                if (const int32_t status = resolve_groups(a, map, 1))
                    return status;
    }
    return 0;
}

int32_t pfile_resolve_shapes(arr_t* array, const lshape_list_t* list) {
    if (!array || !list)
        return err_raise(ST_BAD_ARG);
    if (array->shape_name && *array->shape_name) {
        array->shape = nullptr;
        // Cannot fail: the list and out are given; an index of no shape leaves it null.
        (void)lshape_find_id(list, array->shape_index, &array->shape);
        // A reference to no shape of the layer goes: written again, it would take on whichever
        // shape the written file numbers with that index.
        if (!array->shape) {
            mem_release(array->shape_name);
            array->shape_name = nullptr;
            array->shape_index = -1;
        }
    }
    // An array may draw a shape and hold an owned sub-group too; both are resolved.
    if (owns_sub(array))
        for (arr_t* a = array->sub->head; a; a = a->next)
            if (is_live(a))
                (void)pfile_resolve_shapes(a, list); // never null here
    return 0;
}

int32_t pfile_resolve_list_shapes(const arr_group_list_t* groups, const lshape_list_t* list) {
    if (!groups || !list)
        return err_raise(ST_BAD_ARG);
    for (arr_group_t* g = groups->head; g; g = g->next)
        for (arr_t* a = g->head; a; a = a->next)
            if (is_live(a))
                (void)pfile_resolve_shapes(a, list); // never null here
    return 0;
}

int32_t pfile_resolve_layer_aptset(layer_t* layer, aptfiles_t* registry) {
    if (!layer || !registry)
        return err_raise(ST_BAD_ARG);
    layer_attr_t& a = layer->attr;
    if (!a.pending_aptset)
        return 0;
    aptfile_t* set = nullptr;
    // Cannot fail: the registry and the name are given; a missing set leaves it null.
    (void)aptfile_find(registry, a.pending_aptset, &set);
    if (!set)
        return 0;
    a.aptset = set;
    (void)layer_clear_pending_aptset(layer); // cannot fail: clearing allocates nothing
    layer_update_boxes(layer);
    return 0;
}

int32_t pfile_resolve_layer_drill_list(layer_t* layer, drlfiles_t* registry) {
    if (!layer || !registry)
        return err_raise(ST_BAD_ARG);
    layer_attr_t& a = layer->attr;
    if (!a.pending_drills)
        return 0;
    drlfile_t* entry = nullptr;
    // Cannot fail: the registry and the name are given; a missing list leaves it null.
    (void)drlfiles_find(registry, a.pending_drills, &entry);
    if (!entry)
        return 0;
    a.drills = entry;
    mem_release(a.pending_drills);
    a.pending_drills = nullptr;
    layer_update_boxes(layer);
    return 0;
}

// A layer whose set cannot be resolved keeps its pending name; the other layers still resolve.
void pfile_resolve_aptsets(layer_table_t* table, aptfiles_t* registry) {
    for (layer_t* l = layer_first_in(table); l && !cancelled(); l = layer_next(l))
        (void)pfile_resolve_layer_aptset(l, registry);
}

void pfile_resolve_drill_lists(layer_table_t* table, drlfiles_t* registry) {
    for (layer_t* l = layer_first_in(table); l && !cancelled(); l = layer_next(l))
        (void)pfile_resolve_layer_drill_list(l, registry);
}

int32_t pfile_read_layer(setf_t* file, layer_t* layer) {
    if (!file || !layer)
        return err_raise(ST_BAD_ARG);
    pfile_refmap_t map{};
    const int32_t status = pfile_read_section(file, 8, [&](const setf_line_t& line) {
        if (line.key == 100)
            (void)setf_text_int(line.text, 0, &layer->number); // a missing number reads as 0
        else if (pfile_opens(line, 10, kAttr))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_layer_attr(file, layer);
        else if (pfile_opens(line, 10, kGroupList))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_group_list(file, layer, &map);
        else if (pfile_opens(line, 10, kRoot))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_arrays_root(file, &map);
        else if (pfile_opens(line, 10, kArray)) {
            (void)arr_clear(&layer->image); // cannot fail: the array is given
            (void)arr_init(&layer->image);  // cannot fail: the array is given
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_array(file, &layer->image, 10, kArray);
        } else if (pfile_opens(line, 10, kShapeList))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_shapes(file, &layer->shapes, 10, kShapeList);
    });
    const bool too_deep = pfile_resolve_groups(&layer->image, &map) != 0; // never null here
    if (layer->image.sub)
        (void)pfile_resolve_shared(layer->image.sub, &map); // never null here
    for (arr_group_t* g = layer->free_groups.head; g; g = g->next)
        (void)pfile_resolve_shared(g, &map); // never null here
    // Groups that no array and no list took belong to nothing: they go now.
    for (pfile_ref_t* n = map.head; n; n = n->next)
        if (!pfile_ref_has_flag(n, PFILE_REF_TAKEN))
            arr_group_free(n->target);
    (void)pfile_refmap_clear(&map); // never null here
    if (too_deep || !pfile_group_nesting_ok(layer)) {
        // The load is refused; the trees go at once, since every walk of them (the boxes
        // below) would recurse without end through a loop or past any stack.
        drop_group_trees(layer);
        pfile_damage_mark_as(PFILE_TOO_DEEP);
    }
    (void)pfile_resolve_shapes(&layer->image, &layer->shapes);            // never null here
    (void)pfile_resolve_list_shapes(&layer->free_groups, &layer->shapes); // never null here
    (void)pfile_unnumber_groups(layer);                                   // never null here
    (void)pfile_unnumber_shapes(&layer->shapes);                          // never null here
    layer_update_boxes(layer);
    return status;
}

int32_t pfile_read_layers(setf_t* file, layer_table_t* table) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    (void)layer_table_reset_in(table); // cannot fail: the table is given
    return pfile_read_section(file, 6, [&](const setf_line_t& line) {
        layer_t* layer = nullptr;
        if (pfile_opens(line, 8, kLayer) && layer_new(table, &layer) == 0)
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_layer(file, layer);
    });
}
