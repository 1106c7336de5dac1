/*
 * Builds, fills and releases labelled points and converts them to and from text. A record from
 * lpoint_new owns its label, which lpoint_set replaces and lpoint_free releases. The text reader
 * starts after the head, so its caller must already have checked the kind.
 */
#include "engine/items/lpoint.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_buffer.h"
#include "engine/items/gitem.h"
#include "engine/items/item_text.h"

void lpoint_init(lpoint_t* rec) {
    // The label pointer is cleared without a release, so the record must not own one here.
    if (rec)
        *rec = lpoint_t{};
}

lpoint_t* lpoint_new() {
    return mem_new_zeroed<lpoint_t>();
}

void lpoint_set(double x, double y, const char* label, lpoint_t* rec) {
    if (!rec)
        return;
    rec->pos = {x, y};
    // Duplicating before the release lets the caller pass the record's own label.
    char* copy = str_dup(label);
    mem_release(rec->label);
    rec->label = copy;
}

void lpoint_free(lpoint_t* rec) {
    if (!rec)
        return;
    mem_release(rec->label);
    mem_release(rec);
}

void lpoint_box(const lpoint_t* rec, box_t* out) {
    if (rec && out)
        *out = {rec->pos.x, rec->pos.y, rec->pos.x, rec->pos.y};
}

gitem_t* lpoint_tmp_item(const pt_t* p, const char* label) {
    static lpoint_t rec;
    static gitem_t item;
    rec.pos = p ? *p : pt_t{};
    rec.label = const_cast<char*>(label); // borrowed: the module item never frees it
    item = gitem_t{};
    item.code = GI_NPOINT;
    item.data = &rec;
    return &item;
}

int32_t lpoint_to_text(const gitem_t* item, tbuf_t* out) {
    if (!item || !out || gitem_kind(item->code) != GI_NPOINT || !item->data)
        return err_raise(ST_BAD_ARG);
    const auto* rec = static_cast<const lpoint_t*>(item->data);
    char body[GTXT_POINT_SIZE];
    // With no previous point both coordinates are written: (1.5, 2) labelled A under plain code
    // 101 gives 101:1.5,2. $0"A".
    gtxt_rpoint(&rec->pos, nullptr, body);
    if (const int32_t status = gtxt_head(GI_NPOINT, ':', item, body, out))
        return status;
    return gtxt_string1(out, rec->label);
}

int32_t lpoint_from_text(const char* body, gitem_t* item) {
    if (!item)
        return ST_OK;
    if (!body)
        return err_raise(ST_BAD_ARG);
    lpoint_t* rec = lpoint_new();
    if (!rec)
        return err_raise(ST_NO_MEMORY);
    const char* at = gtxt_read_rpoint(body, nullptr, &rec->pos);
    gtxt_read_string1(at, &rec->label);
    // Only the kind byte changes; unlike kitem_put, this keeps bit 0x100.
    item->code = (item->code & ~GITEM_KIND_MASK) | GI_NPOINT;
    item->data = rec;
    return ST_OK;
}
