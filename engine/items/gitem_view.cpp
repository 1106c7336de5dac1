/*
 * Gives a stored item a real-form element view, stores real records into items, and keeps the
 * four-byte coarse box code that allows a quick overlap test. gitem_elem looks up the kind's row
 * and returns either the item's own record or a conversion made by one of the item_real_view
 * routines. Converted views live in per-thread records or scratch buffers and are overwritten by
 * later views, so they are to be used at once or copied. The storing routines adopt the caller's
 * record without copying it or freeing the one held before. A coarse code of -1, all four bytes
 * 255, means unknown and overlaps everything.
 */
#include "engine/items/gitem_view.h"

#include "engine/base/status.h"
#include "engine/element/coarse_box.h"
#include "engine/element/etext.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/items/dim_item_ops.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_kind_ops.h"

#include <cstring>

namespace {

pt_t real_pt(ipt_t p) {
    pt_t out;
    ipt_to_pt(p, &out);
    return out;
}

// Lengths scale as coordinates do, from millionths: 1500000 becomes 1.5.
double real_val(int32_t v) {
    double out;
    ival_to_real(v, &out);
    return out;
}

// Points into the next buffer of the ring; null when the buffer cannot be had.
pt_t* real_points(int32_t count, const ipt_t* pts) {
    // Asks for at least one point, so an empty array still gets a buffer and null means failure
    // alone.
    pt_t* out = pt_scratch(count > 0 ? count : 1);
    if (!out)
        return nullptr;
    for (int32_t i = 0; i < count; ++i)
        out[i] = real_pt(pts[i]);
    return out;
}

// The record is filled by assignment, because an initialiser on a thread_local runs once per
// thread and later calls would return the first line again. The other views here follow the same
// pattern. A second line view on this thread overwrites the first.
void* view_line(const iline_t& l) {
    thread_local line_t rec;
    rec = {real_pt(l.start), real_pt(l.end)};
    return &rec;
}

void* view_arc(const iarc_t& a) {
    thread_local arc_t rec;
    // Coordinates and the radius are scaled; the direction and the angles are the same in both
    // forms and pass unchanged.
    rec = {real_pt(a.start),   real_pt(a.mid), real_pt(a.end), real_pt(a.centre),
           real_val(a.radius), a.dir,          a.start_angle,  a.end_angle};
    return &rec;
}

void* view_circle(const icircle_t& c) {
    thread_local circle_t rec;
    rec = {c.dir_code, real_pt(c.centre), real_val(c.radius)};
    return &rec;
}

void* view_rect(const irect_t& r) {
    thread_local rect_t rec;
    rec = {r.code, real_pt(r.centre), real_val(r.width), real_val(r.height), r.angle};
    return &rec;
}

void* view_text(const itext_t& t) {
    thread_local etext_t rec;
    // Clears what the previous text left, so a field not set below cannot carry over.
    rec = etext_t{};
    rec.pos = real_pt({t.x, t.y});
    rec.height = real_val(t.height);
    rec.width = real_val(t.width);
    rec.pitch = real_val(t.pitch);
    rec.line_gap = real_val(t.line_gap);
    rec.extra = real_val(t.extra);
    rec.angle = t.angle;
    rec.tag = t.tag;
    rec.flags = t.flags;
    rec.text = t.text; // shared, not copied
    rec.alt_text = t.alt_text;
    rec.glyphs = t.glyphs;
    std::memcpy(rec.name, t.name, sizeof rec.name);
    // Ends the name even when the stored bytes fill the whole field.
    rec.name[sizeof rec.name - 1] = '\0';
    return &rec;
}

void* view_parray(int32_t code, int32_t count, const ipt_t* pts) {
    thread_local parray_t rec;
    // Converted before rec is touched, so a failure leaves the previous view whole. The points sit
    // in a ring buffer and may be reused sooner than rec is.
    pt_t* real = real_points(count, pts);
    if (!real)
        return nullptr;
    rec = {code, count, real};
    return &rec;
}

// A scratch path with one vertex per node of the integer path (flags and cached box kept).
void* view_path(const ivpath_t& src) {
    // The pool hands out a path by vertex count, so the nodes are counted first; a path without
    // nodes has no view.
    int32_t n = 0;
    for (const ivnode_t* v = src.head; v; v = v->next)
        ++n;
    if (n == 0)
        return nullptr;
    epath_t* path = epath_pool_get(n);
    if (!path || !path->head)
        return nullptr;
    vnode_t* dst = path->head;
    for (const ivnode_t* v = src.head; v && dst; v = v->next, dst = dst->next) {
        dst->flags = v->flags;
        dst->pt = real_pt(v->pt);
    }
    // The cached box is copied in its stored form, not converted to real units.
    std::memcpy(path->ibox, src.box, sizeof path->ibox);
    return path;
}

} // namespace

namespace item_real_view {

void* point(const void* rec) {
    thread_local pt_t out;
    out = real_pt(*static_cast<const ipt_t*>(rec));
    return &out;
}

// This and its neighbours give the typed views the one signature the kinds' table needs. The cast
// is unchecked, so the row must match the record's kind.
void* line(const void* rec) {
    return view_line(*static_cast<const iline_t*>(rec));
}

void* arc(const void* rec) {
    return view_arc(*static_cast<const iarc_t*>(rec));
}

void* circle(const void* rec) {
    return view_circle(*static_cast<const icircle_t*>(rec));
}

void* rect(const void* rec) {
    return view_rect(*static_cast<const irect_t*>(rec));
}

void* text(const void* rec) {
    return view_text(*static_cast<const itext_t*>(rec));
}

void* parray(const void* rec) {
    const auto* a = static_cast<const iparray_t*>(rec);
    return view_parray(a->code, a->count, a->pts);
}

void* path(const void* rec) {
    return view_path(*static_cast<const ivpath_t*>(rec));
}

void* ipath(const void* rec) {
    epath_t* path = nullptr;
    // The path stays null if the decoding supplies none, and gitem_elem then reports no view.
    ipath_to_epath(static_cast<const ipath_t*>(rec), &path);
    return path;
}

void* ipoints(const void* rec) {
    const auto* p = static_cast<const ipoints_t*>(rec);
    return view_parray(p->code, p->count, p->pts);
}

// The lines of its primitives, or the run through its points.
void* dim(const void* rec) {
    const dim_item_ops_t* ops = dim_item_ops();
    // Without registered dimension operations a dimension has no view. The const_cast is there
    // because path_view takes a mutable record.
    return ops ? ops->path_view(static_cast<dim_t*>(const_cast<void*>(rec))) : nullptr;
}

} // namespace item_real_view

namespace {

// The row's record stored in the real form, with the row's coarse code unless no_coarse.
void put_record(gitem_t* item, const gitem_kind_ops_t& row, void* rec, int32_t no_coarse) {
    // Replaces the kind and sets the real mark, keeping the item's other marks.
    item->code = (item->code & ~GITEM_KIND_MASK) | row.item_kind | GITEM_REAL;
    item->data = rec;
    // With no_coarse, or a null record, the item's old coarse code stays as it was. Otherwise the
    // row must have a coarse routine, as there is no check here.
    if (!no_coarse && rec)
        (void)row.coarse(rec, item->coarse_box); // the record is checked above
}

void put_kind(gitem_t* item, uint32_t item_kind, void* rec, int32_t no_coarse) {
    // The row is dereferenced unchecked, so each kind passed by the gitem_put_* functions below
    // must have an entry in the table.
    if (item)
        put_record(item, *gitem_kind_ops(item_kind), rec, no_coarse);
}

} // namespace

// For an item in real form the view points at the item's own record, so changes through it reach
// the item; for other forms they change the converted copy alone. The element header is one per
// thread, so a second call also changes what the first returned pointer shows.
elem_t* gitem_elem(gitem_t* item) {
    thread_local elem_t view;
    if (!item || !item->data)
        return nullptr;
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    if (!row || row->view_kind == 0)
        return nullptr;
    void* data = gitem_holds_real(*row, item->code) ? item->data : row->real_view(item->data);
    if (!data)
        return nullptr;
    view = {row->view_kind, data};
    return &view;
}

void gitem_put(gitem_t* item, const elem_t* e, int32_t no_coarse) {
    if (!item || !e)
        return;
    // Emptied first, so an element kind that items cannot hold leaves no kind and no data. The old
    // record is not freed here.
    item->code &= ~GITEM_KIND_MASK;
    item->data = nullptr;
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind_of_elem(e->flags));
    if (row && row->coarse)
        put_record(item, *row, e->data, no_coarse);
}

// Leaves the coarse code alone; use gitem_put_elem_coarse, or gitem_update_coarse afterwards, when
// the box has changed.
void gitem_put_elem(gitem_t* item, const elem_t* e) {
    gitem_put(item, e, 1);
}

void gitem_put_elem_coarse(gitem_t* item, const elem_t* e) {
    gitem_put(item, e, 0);
}

// This and the functions below store a record of known type directly. A null record still sets the
// kind, with null data.
void gitem_put_point(gitem_t* item, pt_t* rec, int32_t no_coarse) {
    put_kind(item, GI_POINT, rec, no_coarse);
}

void gitem_put_line(gitem_t* item, line_t* rec, int32_t no_coarse) {
    put_kind(item, GI_LINE, rec, no_coarse);
}

void gitem_put_arc(gitem_t* item, arc_t* rec, int32_t no_coarse) {
    put_kind(item, GI_ARC, rec, no_coarse);
}

void gitem_put_circle(gitem_t* item, circle_t* rec, int32_t no_coarse) {
    put_kind(item, GI_CIRCLE, rec, no_coarse);
}

void gitem_put_rect(gitem_t* item, rect_t* rec, int32_t no_coarse) {
    put_kind(item, GI_RECT, rec, no_coarse);
}

void gitem_put_text(gitem_t* item, etext_t* rec, int32_t no_coarse) {
    put_kind(item, GI_TEXT, rec, no_coarse);
}

void gitem_put_parray(gitem_t* item, parray_t* rec, int32_t no_coarse) {
    put_kind(item, GI_PARRAY, rec, no_coarse);
}

void gitem_put_path(gitem_t* item, epath_t* rec, int32_t no_coarse) {
    put_kind(item, GI_PATH, rec, no_coarse);
}

int32_t gitem_coarse_code(gitem_t* item, int32_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = -1;
    if (!item)
        return ST_OK;
    // Starts as unknown, so a storage form without a case below yields -1.
    uint8_t code[4] = {255, 255, 255, 255};
    switch (gitem_storage(&item->code)) {
    case GITEM_INT:
        (void)ielem_coarse(gitem_ielem(item), code); // code is a local array
        break;
    case GITEM_ELEM:
        (void)elem_coarse(gitem_elem(item), code); // code is a local array
        break;
    case GITEM_KERNEL: {
        box_t box;
        // A failed box returns its status with *out still -1.
        if (const int32_t status = gitem_kernel_box(item, &box))
            return status;
        box_coarse(box, code);
        break;
    }
    default:
        break;
    }
    // Copied as bytes, not built by shifts; gitem_set_coarse copies them back the same way, so the
    // order survives on any platform.
    std::memcpy(out, code, sizeof code);
    return ST_OK;
}

void gitem_set_coarse(gitem_t* item, int32_t code) {
    if (item)
        std::memcpy(item->coarse_box, &code, sizeof item->coarse_box);
}

// On failure the item gets -1 rather than keeping a stale code, which could wrongly rule out an
// overlap.
void gitem_update_coarse(gitem_t* item) {
    if (!item)
        return;
    int32_t code = -1;
    (void)gitem_coarse_code(item, &code); // item is not null; no code leaves -1
    gitem_set_coarse(item, code);
}

// A caller that already knows the box passes it to save computing it; null means the item's own
// box is found here.
void gitem_coarse_from_box(gitem_t* item, const box_t* box) {
    if (!item)
        return;
    box_t own;
    if (!box) {
        gitem_box(item, &own);
        box = &own;
    }
    uint8_t code[4];
    // A box that cannot be coded makes the item unknown, not unchanged.
    if (box_coarse(*box, code))
        std::memcpy(item->coarse_box, code, sizeof code);
    else
        gitem_set_coarse(item, -1);
}

// Returns 0 just when both codes are present and coarse_overlap finds them apart. A 1 from a
// missing code says nothing about the real shapes.
int32_t gitem_coarse_overlap(const gitem_t* item, const uint8_t* code) {
    if (!code || !item)
        return 1;
    int32_t word;
    std::memcpy(&word, item->coarse_box, sizeof word);
    // Tested before coarse_overlap, since these bytes mark a missing code and are not bounds to
    // compare.
    if (word == -1)
        return 1;
    return coarse_overlap(item->coarse_box, code);
}
