/*
 * Connects layers to the drill lists of the project's registry: finds and adds tools, counts how
 * often they are used, and moves items to other D codes when a layer takes a drill kind. Much of
 * it goes through layer_drill_list, which gives a layer without a list the registry entry named
 * "Default". A layer holds only a pointer to its entry, so layers can share a list, and a tool
 * added through one of them shows up for the others.
 */
#include "engine/layers/layer_drills.h"

#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

namespace {

constexpr const char* kDefaultDrillList = "Default";

drlfile_t* default_drill_list() {
    drlfiles_t* registry = prj_drill_lists();
    if (!registry)
        return nullptr;
    drlfile_t* entry = nullptr;
    // Cannot fail: the registry and the name are given; a missing list leaves it null.
    (void)drlfiles_find(registry, kDefaultDrillList, &entry);
    if (entry)
        return entry;
    if (drlfiles_new(registry, &entry) || !entry)
        return nullptr;
    // The entry is created before it has a name, so a failed naming removes it again; otherwise
    // the registry would keep an entry this lookup could not find by name.
    if (idr_set_name(&entry->drills.name, kDefaultDrillList)) {
        drlfiles_remove(registry, entry);
        return nullptr;
    }
    return entry;
}

// The visitor cannot stop the walk; one that has failed must return early on the remaining items,
// as in layer_set_kind_renumber.
template <typename Visit> void each_live_item(layer_t* layer, Visit visit) {
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        for (litem_t* item = lshape_first(s); item; item = litem_next(item))
            visit(s, item);
}

} // namespace

drlfile_t* layer_drill_list(layer_t* layer) {
    if (!layer)
        return nullptr;
    // Asking for the list changes the layer: the default entry is attached on the first call, even
    // when the caller only looks up a tool. If it cannot be made, the field stays null and the
    // next call tries again.
    if (!layer->attr.drills)
        layer->attr.drills = default_drill_list();
    return layer->attr.drills;
}

int32_t layer_set_drill_list(layer_t* layer, drlfile_t* list) {
    if (!layer || !list)
        return err_raise(ST_BAD_ARG);
    layer->attr.drills = list;
    return 0;
}

const char* layer_drill_list_name(layer_t* layer) {
    // Reads the field directly instead of calling layer_drill_list, so asking for the name does
    // not attach the default list.
    if (!layer || !layer->attr.drills || !layer->attr.drills->drills.name)
        return "";
    return layer->attr.drills->drills.name;
}

int32_t layer_drill_list_load(layer_t* layer, const char* path) {
    if (!layer || !path)
        return err_raise(ST_BAD_ARG);
    // A layer without a list loads into the shared default entry, so other layers on that entry
    // are affected too.
    drlfile_t* entry = layer_drill_list(layer);
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    return drlfile_load(path, entry);
}

int32_t layer_tool_of_dcode(layer_t* layer, int32_t dcode, dtool_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    drlfile_t* entry = layer_drill_list(layer);
    // A null entry has two causes: a null layer is an error, while a list that could not be made
    // is reported as no tool found, 0 with a null result.
    if (!entry)
        return layer ? 0 : err_raise(ST_BAD_ARG);
    return idr_tool_of_dcode(&entry->drills, dcode, out);
}

int32_t layer_tool_of_dcode_by_number(int32_t number, int32_t dcode, dtool_t** out) {
    layer_t* layer = nullptr;
    (void)layer_find(number, &layer); // a missing layer or project leaves it null
    // An unknown number passes a null layer on, which comes back as ST_BAD_ARG.
    return layer_tool_of_dcode(layer, dcode, out);
}

int32_t layer_tool_of_size(layer_t* layer, double size, dtool_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    drlfile_t* entry = layer_drill_list(layer);
    if (!entry)
        return layer ? 0 : err_raise(ST_BAD_ARG);
    return idr_tool_of_width(&entry->drills, size, out);
}

int32_t layer_tool_of_size_or_add(layer_t* layer, double size, dtool_t** out) {
    if (const int32_t status = layer_tool_of_size(layer, size, out))
        return status;
    if (*out || !layer)
        return 0;
    idr_t* list = &layer->attr.drills->drills;
    int32_t code = 0;
    if (const int32_t status = ctab_free_code(list, 1, &code))
        return status;
    // Only size_x is given; the other fields keep the values from dhole_init. The tool goes in
    // under a code the list does not use yet, so no existing tool is disturbed.
    dhole_t hole;
    dhole_init(&hole);
    hole.size_x = size;
    return dhole_list_add(idr_by_dcode(list), code, &hole, out);
}

int32_t layer_count_tools(layer_t* layer, dcode_counts_t* out) {
    if (!layer || !out)
        return err_raise(ST_BAD_ARG);
    drlfile_t* entry = layer_drill_list(layer);
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    // Starting each tool at zero makes unused tools appear in the result, and items whose D code
    // is no tool are left out. Tools 10 and 11 with items 10, 10 and 12 give 10: 2 and 11: 0.
    dcode_counts_t counts;
    for (dtool_t* t = idr_by_dcode(&entry->drills)->head; t; t = t->next)
        counts.emplace(t->id, 0);
    each_live_item(layer, [&](lshape_t*, litem_t* item) {
        auto found = counts.find(item->dcode);
        if (found != counts.end())
            ++found->second;
    });
    // Added to what out already holds, so drill_list_usage can sum over layers: 2 uses on one
    // layer and 3 on another give 5. A caller wanting one layer's counts passes an empty map.
    for (const auto& [code, count] : counts)
        (*out)[code] += count;
    return 0;
}

int32_t drill_list_usage(const char* name, dcode_counts_t* out) {
    if (!name || !out)
        return err_raise(ST_BAD_ARG);
    drlfiles_t* registry = prj_drill_lists();
    drlfile_t* entry = nullptr;
    if (registry)
        (void)drlfiles_find(registry, name, &entry); // cannot fail: the registry and the name are
                                                     // given; a missing list leaves it null
    if (!entry)
        return 0;
    for (layer_t* layer = layer_first(); layer; layer = layer_next(layer))
        if (layer->attr.drills == entry)
            // Cannot fail: the layer and out are given and the layer has its drill list.
            (void)layer_count_tools(layer, out);
    return 0;
}

namespace {

// The tool a D code's aperture gives; maps the code to a new one when the list holds another tool
// under it. 0 or the status of a failed addition.
int32_t convert_dcode(lshape_t* shape, litem_t* item, idr_t* list, dcode_counts_t* renumber) {
    apt_t* aperture = nullptr;
    (void)lshape_apt_of_item(shape, item, &aperture); // cannot fail: the shape and the item are
                                                      // given; a missing aperture leaves it null
    dhole_t tool;
    dhole_init(&tool);
    // Without an aperture the tool keeps its initial values and is still added or compared below.
    if (aperture)
        // Cannot fail: the aperture and the record are given.
        (void)apt_to_drill_rec(aperture, &tool);
    dtool_t* existing = nullptr;
    // Cannot fail: the list and out are given; a missing D code leaves it null.
    (void)idr_tool_of_dcode(list, item->dcode, &existing);
    int32_t status = 0;
    // A code missing from the list gets the tool under its own number, and an equal tool needs
    // nothing. If the list holds a different tool under 12 and 30 is free, the new tool is added
    // as 30 and 12 is mapped to 30.
    if (!existing) {
        status = dhole_list_add(idr_by_dcode(list), item->dcode, &tool, nullptr);
    } else if (dhole_compare(&existing->hole, &tool) != 0) {
        int32_t code = 0;
        status = ctab_free_code(list, 1, &code);
        if (!status)
            status = dhole_list_add(idr_by_dcode(list), code, &tool, nullptr);
        // Recorded only once the tool is in the list, so items are not sent to a code without a
        // tool.
        if (!status)
            (*renumber)[item->dcode] = code;
    }
    dhole_term(&tool);
    return status;
}

} // namespace

int32_t layer_set_kind_renumber(layer_t* layer, int32_t kind) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    if (!layer_kind_is_drill(kind))
        return 1;
    drlfile_t* entry = layer_drill_list(layer);
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    idr_t* list = &entry->drills;
    dcode_counts_t handled;
    dcode_counts_t renumber;
    int32_t status = 0;
    each_live_item(layer, [&](lshape_t* shape, litem_t* item) {
        // The insertion succeeds only the first time a D code is seen, so each code is converted
        // once, from the first live item that has it. After a failure the remaining items are
        // skipped.
        if (status || !handled.emplace(item->dcode, 1).second)
            return;
        status = convert_dcode(shape, item, list, &renumber);
    });
    // A failure leaves here before an item or the kind has changed, though tools added so far stay
    // in the list.
    if (status)
        return status;
    // Items are renumbered only after all codes are converted, each looked up once by its old
    // code. With 12 mapped to 13 and 13 to 14, an item with 12 ends at 13 and is not carried on to
    // 14.
    if (!renumber.empty())
        each_live_item(layer, [&](lshape_t*, litem_t* item) {
            auto found = renumber.find(item->dcode);
            if (found != renumber.end())
                item->dcode = found->second;
        });
    return layer_set_kind(layer, kind);
}

int32_t layer_set_kind_renumber_by_number(int32_t number, int32_t kind) {
    layer_t* layer = nullptr;
    (void)layer_find(number, &layer); // a missing layer or project leaves it null
    return layer_set_kind_renumber(layer, kind);
}

int32_t prj_drill_list_from_file(const char* path, drlfile_t** out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    drlfiles_t* registry = prj_drill_lists();
    if (!registry)
        return err_raise(ST_NO_MEMORY);
    if (const int32_t status = drlfiles_new(registry, out))
        return status;
    // The entry joins the registry before the file is read, so out still points to it when the
    // load returns an error.
    return drlfile_load(path, *out);
}
