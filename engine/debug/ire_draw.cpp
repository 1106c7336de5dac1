#include "engine/debug/ire_draw.h"

#include "engine/base/fields.h"
#include "engine/base/status.h"
#include "engine/base/text_field.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/fixed_records.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ivpath.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/micro_items.h"
#include "engine/element/path.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/aperture_pieces.h"
#include "engine/kernel/defpoint_items.h"
#include "engine/kernel/defpoint_store.h"
#include "engine/kernel/ellipse_points.h"

#include <string>

namespace {

// Elliptic arcs are drawn in this many polar steps; an arc gives at most two points more.
constexpr int32_t kEllipseSteps = 256;
// Room for the points of an elliptic arc, with a margin.
constexpr int32_t kEllipsePointRoom = 272;
// At most this many aperture outline pieces are drawn per element.
constexpr int32_t kMaxPieces = 64;
// The pen of loops whose orientation cannot be told.
constexpr int32_t kUndecidedPen = 9999;
// Room for the attribute text of a text element.
constexpr size_t kTextAttrsRoom = 1024;

// Always all four sides, back to the first corner, even for a box that has collapsed.
void box_outline_to(FILE* file, const box_t& b) {
    const pt_t corners[] = {
        {b.xmin, b.ymin}, {b.xmax, b.ymin}, {b.xmax, b.ymax}, {b.xmin, b.ymax}, {b.xmin, b.ymin}};
    ire_polyline_to(file, 5, corners);
}

void rect_outline_to(FILE* file, const rect_t& rect) {
    pt_t corners[4];
    rect_corners(rect, corners);
    ire_move_to(file, corners[0].x, corners[0].y);
    for (int i = 1; i <= 4; ++i)
        ire_draw_to(file, corners[i % 4].x, corners[i % 4].y);
}

void text_lines_to(FILE* file, const etext_t& text) {
    std::string encoded;
    txtenc_encode_to(text.text, &encoded);
    ire_put_line_to(file, (std::string("ss ") + fld_quote(encoded.c_str())).c_str());
    char attrs[kTextAttrsRoom];
    (void)etext_full_text(&text, attrs, sizeof attrs); // cannot fail: the buffer is set
    ire_put_line_to(file, (std::string("sa ") + attrs).c_str());
}

void ellipse_to(FILE* file, const ellarc_t& arc) {
    pt_t points[kEllipsePointRoom];
    int32_t count = 0;
    // a refused record draws nothing (count 0)
    (void)ellarc_points(&arc, kEllipseSteps, &count, points);
    ire_polyline_to(file, count, points);
}

// The parts of a path in order; the path's own walk position is kept for its caller.
void path_parts_to(FILE* file, epath_t* path) {
    vnode_t* const cursor = path->cursor;
    for (elem_t* part = epath_first(path); part; part = epath_next(path))
        (void)ire_elem_to(file, part); // file and part are never null
    path->cursor = cursor;
}

int32_t draw_if_any(const elem_t* e) {
    return e ? ire_elem(e) : ST_OK;
}

} // namespace

int32_t ire_elem_to(FILE* file, const elem_t* e) {
    if (!file || !e)
        return err_raise(ST_BAD_ARG);
    if (!e->data)
        return ST_OK;
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        ire_point_to(file, *static_cast<const pt_t*>(e->data));
        return ST_OK;
    case ELEM_LINE:
        ire_line_to(file, *static_cast<const line_t*>(e->data));
        return ST_OK;
    case ELEM_ARC:
        ire_arc_to(file, *static_cast<const arc_t*>(e->data));
        return ST_OK;
    case ELEM_CIRCLE:
        ire_circle_to(file, *static_cast<const circle_t*>(e->data));
        return ST_OK;
    case ELEM_RECT:
        rect_outline_to(file, *static_cast<const rect_t*>(e->data));
        break;
    case ELEM_PARRAY: {
        const auto* array = static_cast<const parray_t*>(e->data);
        ire_polyline_to(file, array->count, array->pts);
        break;
    }
    case ELEM_BOX:
        box_outline_to(file, *static_cast<const box_t*>(e->data));
        break;
    case ELEM_TEXT:
        text_lines_to(file, *static_cast<const etext_t*>(e->data));
        break;
    case ELEM_PATH:
        path_parts_to(file, static_cast<epath_t*>(e->data));
        break;
    case ELEM_ELLARC:
        ellipse_to(file, *static_cast<const ellarc_t*>(e->data));
        break;
    default:
        break;
    }
    return ST_OK;
}

int32_t ire_elem(const elem_t* e) {
    return ire_elem_to(ire_current_file(), e);
}

namespace {

// The record wrappers write nothing and succeed while no file is open, like every writer call
// other than ire_elem.
int32_t draw_record(uint32_t kind, const void* data) {
    if (!data || !ire_current_file())
        return ST_OK;
    const elem_t e{kind, const_cast<void*>(data)};
    return ire_elem(&e);
}

} // namespace

int32_t ire_box(box_t box) {
    return draw_record(ELEM_BOX, &box);
}

int32_t ire_rect(rect_t rect) {
    return draw_record(ELEM_RECT, &rect);
}

int32_t ire_parray(const parray_t* array) {
    return draw_record(ELEM_PARRAY, array);
}

int32_t ire_text(const etext_t* text) {
    return draw_record(ELEM_TEXT, text);
}

int32_t ire_ellipse(const ellarc_t* arc) {
    return draw_record(ELEM_ELLARC, arc);
}

int32_t ire_path(epath_t* path) {
    return draw_record(ELEM_PATH, path);
}

int32_t ire_defpoints(const dprec_t* rec) {
    return ire_elem(elem_from_defpoints(rec));
}

int32_t ire_defpts(const defpts_t* item) {
    return ire_elem(defpts_to_elem(item));
}

int32_t ire_iitem(const iitem_t* item) {
    return ire_elem(elem_from_iitem(item));
}

int32_t ire_fixed(uint32_t kind, const void* record) {
    elem_t e{};
    if (int32_t status = elem_from_fixed(kind, record, &e))
        return status;
    return ire_elem(&e);
}

int32_t ire_elem_micro(elem_t* e) {
    if (!e || !ire_current_file())
        return ST_OK;
    switch (elem_kind(e->flags)) {
    case ELEM_PATH: {
        auto* path = static_cast<ivpath_t*>(e->data);
        ivnode_t* const cursor = path ? path->cursor : nullptr;
        for (elem_t* part = ielem_first_part(e); part; part = ielem_next_part(e))
            (void)ire_elem_micro(part); // part is never null
        if (path)
            path->cursor = cursor;
        return ST_OK;
    }
    case ELEM_POINT:
    case ELEM_LINE:
    case ELEM_ARC:
    case ELEM_CIRCLE:
    case ELEM_TEXT: {
        elem_t* view = nullptr;
        ielem_to_elem(e, &view);
        return draw_if_any(view);
    }
    default:
        return ST_OK;
    }
}

void ire_gitem(gitem_t* item) {
    if (!item || !ire_current_file())
        return;
    gitem_iter_t it{};
    for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it))
        (void)ire_elem(e); // without an open file nothing is drawn
}

namespace {

void loop_segments(const loop_t* loop) {
    const seg_t* seg = loop->head;
    for (int32_t i = 0; seg && i < loop->count; ++i, seg = seg->next)
        draw_if_any(seg->elem);
}

} // namespace

void ire_loops(const loops_t* loops) {
    if (!loops || !ire_current_file())
        return;
    const loop_t* loop = loops->head;
    for (int32_t i = 0; loop && i < loops->count; ++i, loop = loop->next)
        loop_segments(loop);
}

void ire_loops_oriented(loops_t* loops, int32_t pen_a, int32_t pen_b) {
    if (!loops || !ire_current_file())
        return;
    loop_t* loop = loops->head;
    for (int32_t i = 0; loop && i < loops->count; ++i, loop = loop->next) {
        const int32_t orientation = loop_classify(loop);
        ire_pen(orientation == 1 ? pen_a : orientation == -1 ? pen_b : kUndecidedPen);
        loop_segments(loop);
    }
}

int32_t ire_apt_outline(const elem_t* e, const apt_t* apt) {
    if (!e || !ire_current_file())
        return ST_OK;
    int32_t count = 0;
    elem_t* parts = nullptr;
    if (int32_t status = geo_apt_outline(e, apt, &count, &parts))
        return status;
    for (int32_t i = 0; parts && i < count; ++i)
        (void)ire_elem(&parts[i]); // without an open file nothing is drawn
    return ST_OK;
}

int32_t ire_elem_pieces(const elem_t* e, const apt_t* apt) {
    if (!e || !ire_current_file())
        return ST_OK;
    elem_t pieces[kMaxPieces];
    int32_t count = 0;
    if (int32_t status = elem_apt_pieces(e, apt, kMaxPieces, &count, pieces))
        return status;
    for (int32_t i = 0; i < count; ++i)
        (void)ire_elem(&pieces[i]); // without an open file nothing is drawn
    return ST_OK;
}
