#include "engine/kernel/ielem_pair_points.h"

#include "engine/base/status.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ielem_real.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_pairs.h"
#include "engine/element/kern_err.h"
#include "engine/kernel/intersection_dispatch.h"

#include <initializer_list>

namespace {

bool paired(uint32_t kind) {
    return kind == ELEM_LINE || kind == ELEM_ARC || kind == ELEM_CIRCLE;
}

// The kinds reduced to their kind numbers; 0xF001 for a missing argument, 0xF002 for kinds
// without crossings.
int32_t check_pair(uint32_t* kind1, const void* e1, uint32_t* kind2, const void* e2,
                   const void* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *kind1 = elem_kind(*kind1);
    *kind2 = elem_kind(*kind2);
    if (!paired(*kind1) || !paired(*kind2))
        return kern_err_raise(ST_BAD_STATE);
    return e1 && e2 ? ST_OK : kern_err_raise(ST_BAD_ARG);
}

bool same(ipt_t a, ipt_t b) {
    return a.x == b.x && a.y == b.y;
}

int32_t carrier_crossings(uint32_t kind1, const void* e1, uint32_t kind2, const void* e2,
                          int32_t* count, ipt_t pts[2]) {
    *count = 0;
    if (kind1 == ELEM_LINE && kind2 == ELEM_LINE) {
        // Exact on axis-parallel lines.
        const auto* a = static_cast<const iline_t*>(e1);
        const auto* b = static_cast<const iline_t*>(e2);
        int32_t code = 0;
        return iseg_iseg_points_flag(a->start, a->end, b->start, b->end, count, pts, &code);
    }
    ireal_t a{}, b{};
    ielem_real_copy(kind1, e1, &a);
    ielem_real_copy(kind2, e2, &b);
    pt_t found[2] = {};
    int32_t flags[2] = {};
    const int32_t st = qvsct_points_flag(kind1, a.e.data, kind2, b.e.data, count, found, flags);
    for (int32_t i = 0; i < *count; ++i)
        pt_to_ipt(found[i], &pts[i]);
    return st;
}

// Two crossings both taken for one end of the arc: only the nearer one stays at that end.
void one_crossing_per_arc_end(const iarc_t& arc, ipair_points_t* out, int which) {
    if (out->count != 2)
        return;
    int32_t* f0 = &out->flags[which];
    int32_t* f1 = &out->flags[2 + which];
    for (int32_t end = 1; end <= 2; ++end) {
        if (*f0 != end || *f1 != end)
            continue;
        const ipt_t at = end == 1 ? arc.start : arc.end;
        const int32_t d0 = ipt_dist(out->point[0].x, out->point[0].y, at.x, at.y);
        const int32_t d1 = ipt_dist(out->point[1].x, out->point[1].y, at.x, at.y);
        (d1 < d0 ? *f0 : *f1) = 0;
    }
}

void add_point(ipair_result_t* out, ipt_t p, int32_t f1, int32_t f2) {
    out->point[out->count] = p;
    out->flag1[out->count] = f1;
    out->flag2[out->count] = f2;
    ++out->count;
}

} // namespace

int32_t ielem_pt_where(uint32_t kind, const void* elem, ipt_t p) {
    int32_t where = 0;
    if (kind == ELEM_LINE) {
        const auto* l = static_cast<const iline_t*>(elem);
        ipt_seg_where(p, l->start, l->end, &where);
    } else if (kind == ELEM_ARC) {
        ipt_iarc_where(p, *static_cast<const iarc_t*>(elem), &where);
    }
    return where;
}

int32_t ielem_pair_candidates(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2,
                              ipair_points_t* out) {
    if (out)
        *out = ipair_points_t{};
    if (int32_t st = check_pair(&kind1, elem1, &kind2, elem2, out))
        return st;
    const int32_t st = carrier_crossings(kind1, elem1, kind2, elem2, &out->count, out->point);
    for (int32_t i = 0; i < out->count; ++i) {
        out->flags[2 * i] = ielem_pt_where(kind1, elem1, out->point[i]);
        out->flags[2 * i + 1] = ielem_pt_where(kind2, elem2, out->point[i]);
    }
    if (kind1 == ELEM_LINE && kind2 == ELEM_ARC)
        one_crossing_per_arc_end(*static_cast<const iarc_t*>(elem2), out, 1);
    else if (kind1 == ELEM_ARC && kind2 == ELEM_LINE)
        one_crossing_per_arc_end(*static_cast<const iarc_t*>(elem1), out, 0);
    return st;
}

int32_t ielem_pair_points(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2,
                          ipair_result_t* out) {
    if (out)
        *out = ipair_result_t{};
    if (int32_t st = check_pair(&kind1, elem1, &kind2, elem2, out))
        return st;
    if (kind1 == ELEM_CIRCLE || kind2 == ELEM_CIRCLE)
        return ST_OK;
    ibox_t b1{}, b2{};
    (void)ielem_box(kind1, elem1, &b1); // an unknown kind gives an empty box
    (void)ielem_box(kind2, elem2, &b2); // an unknown kind gives an empty box
    int32_t boxes = 0;
    ibox_relation(b1, b2, &boxes);
    if (boxes == BOX_APART)
        return ST_OK;
    ipt_t s1{}, e1{}, s2{}, e2{};
    (void)ielem_ends(kind1, elem1, &s1, &e1); // unknown kinds leave (0, 0)
    (void)ielem_ends(kind2, elem2, &s2, &e2); // unknown kinds leave (0, 0)
    for (ipt_t p : {s1, e1}) {
        if (out->count < 2 && (same(p, s2) || same(p, e2)) &&
            !(out->count == 1 && same(out->point[0], p)))
            add_point(out, p, ielem_pt_where(kind1, elem1, p), ielem_pt_where(kind2, elem2, p));
    }
    if (out->count > 0)
        return ST_OK;
    ipair_points_t found{};
    const int32_t st = ielem_pair_candidates(kind1, elem1, kind2, elem2, &found);
    for (int32_t i = 0; i < found.count; ++i) {
        if (found.flags[2 * i] < 3 && found.flags[2 * i + 1] < 3)
            add_point(out, found.point[i], found.flags[2 * i], found.flags[2 * i + 1]);
    }
    return st;
}
