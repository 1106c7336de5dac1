/*
 * Presents an item's data in integer form and stores integer records into items. gitem_ielem finds
 * the kind's table row and either hands out the item's own record or runs the row's converter, one
 * of the item_int_view functions, on a real one. Converted results live in per-thread storage that
 * later conversions reuse, so a caller must finish with a view or copy it before asking for the
 * next. The gitem_put functions go the other way: they set the kind byte and attach the given
 * record without copying it.
 */
#include "engine/items/gitem_iview.h"

#include "engine/base/status.h"
#include "engine/element/coarse_box.h"
#include "engine/element/etext.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/items/gitem_kind_ops.h"

#include <cstring>

namespace {

// Coordinates become millionths of the drawing unit, so 1.25 is stored as 1250000.
ipt_t int_pt(pt_t p) {
    ipt_t out;
    pt_to_ipt(p, &out);
    return out;
}

int32_t int_val(double v) {
    int32_t out;
    real_to_ival(v, &out);
    return out;
}

void* arc_view(const arc_t& a) {
    thread_local iarc_t rec;
    // Lengths are scaled, but the direction and both angles pass through unchanged.
    rec = {int_pt(a.start),   int_pt(a.mid), int_pt(a.end), int_pt(a.centre),
           int_val(a.radius), a.dir,         a.start_angle, a.end_angle};
    return &rec;
}

void* text_view(const etext_t& t) {
    thread_local itext_t rec;
    // Wipes what the previous text left in this reused record, so a field not set below reads as
    // zero.
    rec = itext_t{};
    const ipt_t pos = int_pt(t.pos);
    rec.x = pos.x;
    rec.y = pos.y;
    rec.height = int_val(t.height);
    rec.width = int_val(t.width);
    rec.pitch = int_val(t.pitch);
    rec.line_gap = int_val(t.line_gap);
    rec.extra = int_val(t.extra);
    rec.angle = t.angle;
    rec.text = t.text; // shared, not copied
    rec.alt_text = t.alt_text;
    rec.glyphs = t.glyphs; // shared like the text: a stored copy copies them
    std::memcpy(rec.name, t.name, sizeof rec.name);
    rec.tag = t.tag;
    rec.flags = t.flags;
    return &rec;
}

// Null when the scratch block cannot be had (recorded there as out of memory).
void* parray_view(const parray_t& a) {
    // There is one header record per thread although the point buffers rotate: after a second
    // conversion, an earlier view shows the newer array.
    thread_local iparray_t rec;
    // An empty array still asks for one slot, so a null result means failure and not "no points".
    ipt_t* pts = ipt_scratch(a.count > 0 ? a.count : 1);
    if (!pts)
        return nullptr;
    for (int32_t i = 0; i < a.count; ++i)
        pts[i] = int_pt(a.pts[i]);
    rec = {a.code, a.count, pts};
    return &rec;
}

void* path_view(const epath_t& src) {
    int32_t n = 0;
    for (const vnode_t* v = src.head; v; v = v->next)
        ++n;
    // An empty path has no integer record; gitem_ielem then returns a view whose data is null.
    if (n == 0)
        return nullptr;
    ivpath_t* path = ivpath_tmp(n);
    if (!path || !path->head)
        return nullptr;
    ivnode_t* dst = path->head;
    for (const vnode_t* v = src.head; v && dst; v = v->next, dst = dst->next) {
        dst->flags = v->flags;
        dst->pt = int_pt(v->pt);
    }
    // The box is taken over from the source's stored integer box, not worked out from the
    // converted nodes.
    std::memcpy(path->box, src.ibox, sizeof path->box);
    return path;
}

} // namespace

namespace item_int_view {

// Also serves labelled points (GI_NPOINT), whose record begins with its real point.
void* point(const void* real) {
    thread_local ipt_t rec;
    rec = int_pt(*static_cast<const pt_t*>(real));
    return &rec;
}

void* line(const void* real) {
    thread_local iline_t rec;
    const auto* l = static_cast<const line_t*>(real);
    rec = {int_pt(l->start), int_pt(l->end)};
    return &rec;
}

void* arc(const void* real) {
    return arc_view(*static_cast<const arc_t*>(real));
}

void* circle(const void* real) {
    thread_local icircle_t rec;
    const auto* c = static_cast<const circle_t*>(real);
    rec = {c->dir_code, int_pt(c->centre), int_val(c->radius)};
    return &rec;
}

void* rect(const void* real) {
    thread_local irect_t rec;
    const auto* r = static_cast<const rect_t*>(real);
    // Filled by position: height comes before width, and the angle is not scaled.
    rec = {r->code, int_pt(r->centre), int_val(r->height), int_val(r->width), r->angle};
    return &rec;
}

void* text(const void* real) {
    return text_view(*static_cast<const etext_t*>(real));
}

void* parray(const void* real) {
    return parray_view(*static_cast<const parray_t*>(real));
}

void* path(const void* real) {
    return path_view(*static_cast<const epath_t*>(real));
}

} // namespace item_int_view

namespace {

int32_t put_record(gitem_t* item, uint32_t item_kind, void* rec) {
    if (!item)
        return ST_OK;
    // Replaces the kind byte alone: 0x100002 given GI_ARC becomes 0x100003, still named. The real
    // bit survives too, so it must be clear before an integer record of a two-form kind is stored.
    // The old data pointer is overwritten without being freed.
    item->code = (item->code & ~GITEM_KIND_MASK) | item_kind;
    item->data = rec;
    return ST_OK;
}

int32_t put_ielem(gitem_t* item, const elem_t* e, bool coarse) {
    if (!item || !e)
        return ST_OK;
    // Kind and data are emptied before the lookup, so an element kind that no item stores leaves
    // neither an old kind nor an old record behind.
    item->code &= ~GITEM_KIND_MASK;
    item->data = nullptr;
    void* d = e->data;
    const uint32_t item_kind = gitem_kind_of_elem(e->flags);
    if (item_kind == 0)
        return ST_OK;
    put_record(item, item_kind, d);
    // Without data the coarse box keeps its former bytes.
    if (coarse && d)
        (void)ielem_coarse(e, item->coarse_box); // the box is the item's own, never null
    return ST_OK;
}

} // namespace

elem_t* gitem_ielem(gitem_t* item) {
    // One view per thread for all kinds: the next call rewrites it, even for another item or when
    // it returns null. Copy the elem_t to keep two views at once.
    thread_local elem_t view;
    view = elem_t{};
    const gitem_kind_ops_t* row = item ? gitem_kind_ops(gitem_kind(item->code)) : nullptr;
    // Dimensions have a row but no integer form, so they end here as well.
    if (!row || row->int_flags == 0)
        return nullptr;
    view.flags = row->int_flags;
    // A line with code 0x102 is converted into the static record, and changes to that never reach
    // the item; with code 0x002 the item's own record is returned and changes do.
    if (item->data)
        view.data = gitem_holds_real(*row, item->code) ? row->int_view(item->data) : item->data;
    return &view;
}

void elem_int_view(const elem_t* e, elem_t** out) {
    // Separate from the view in gitem_ielem, but the records behind both come from the same
    // converters: a real line viewed there overwrites the line shown here.
    thread_local elem_t view;
    if (!out)
        return;
    *out = nullptr;
    if (!e || !e->data)
        return;
    const uint32_t kind = elem_kind(e->flags);
    // Kinds with an integer form of their own size; the others need buffers of the element's.
    if (kind != ELEM_POINT && kind != ELEM_LINE && kind != ELEM_ARC && kind != ELEM_CIRCLE &&
        kind != ELEM_TEXT)
        return;
    // The row and its converter need no null test, because each of the five kinds admitted above
    // has a two-form row in the table.
    view = {elem_int_kind(kind), gitem_kind_ops(gitem_kind_of_elem(kind))->int_view(e->data)};
    *out = &view;
}

void gitem_put_ielem(gitem_t* item, const elem_t* e) {
    put_ielem(item, e, false);
}

void gitem_put_ielem_coarse(gitem_t* item, const elem_t* e) {
    put_ielem(item, e, true);
}

void gitem_put_ipoint(gitem_t* item, ipt_t* rec) {
    put_record(item, GI_POINT, rec);
}

void gitem_put_iline(gitem_t* item, iline_t* rec) {
    put_record(item, GI_LINE, rec);
}

void gitem_put_iarc(gitem_t* item, iarc_t* rec) {
    put_record(item, GI_ARC, rec);
}

void gitem_put_icircle(gitem_t* item, icircle_t* rec) {
    put_record(item, GI_CIRCLE, rec);
}

void gitem_put_irect(gitem_t* item, irect_t* rec) {
    put_record(item, GI_RECT, rec);
}

void gitem_put_itext(gitem_t* item, itext_t* rec) {
    put_record(item, GI_TEXT, rec);
}

void gitem_put_iparray(gitem_t* item, iparray_t* rec) {
    put_record(item, GI_PARRAY, rec);
}

void gitem_put_ivpath(gitem_t* item, ivpath_t* rec) {
    put_record(item, GI_PATH, rec);
}

// gitem_clear checks for this kind before the storage class, so the real bit does not affect how
// the record is freed.
void gitem_put_ipath(gitem_t* item, ipath_t* rec) {
    put_record(item, GI_IPATH, rec);
}

// Kind 100 counts as kernel storage whatever the real bit says.
void gitem_put_ipoints(gitem_t* item, ipoints_t* rec) {
    put_record(item, GI_IPOINTS, rec);
}
