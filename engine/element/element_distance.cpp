#include "engine/element/element_distance.h"

#include "engine/element/angles.h"
#include "engine/element/arc_curve_distance.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/etext.h"
#include "engine/element/line_curve_distance.h"
#include "engine/element/line_line.h"
#include "engine/element/pair_table.h"
#include "engine/element/path.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/rect_distance.h"
#include "engine/element/segment_distance.h"

#include <cstdint>
#include <type_traits>

namespace {

template <typename T> const T& rec(const void* data) {
    return *static_cast<const T*>(data);
}

// A core called with the operands in its own order; `swap` puts the point on the caller's
// first element first again.
int32_t swapped(int32_t status, ptvec_t* vec) {
    ptvec_swap_pair(vec);
    return status;
}

// A text operand becomes the rectangle it occupies, kept in `frame`.
int32_t text_as_frame(uint32_t* kind, const void** data, rect_t* frame) {
    if (*kind != ELEM_TEXT)
        return 0;
    const int32_t status = etext_frame(rec<etext_t>(*data), frame);
    *kind = ELEM_RECT;
    *data = frame;
    return status;
}

// A kernel core over the two typed records (a core without status gives 0).
template <typename A, typename B, auto Core>
int32_t core(const void* a, const void* b, double* out, ptvec_t* vec) {
    if constexpr (std::is_void_v<decltype(Core(rec<A>(a), rec<B>(b), out, vec))>) {
        Core(rec<A>(a), rec<B>(b), out, vec);
        return ST_OK;
    } else {
        return Core(rec<A>(a), rec<B>(b), out, vec);
    }
}

void point_point(const pt_t& a, const pt_t& b, double* out, ptvec_t* vec) {
    qvsct_pt_pt_distance(&a, &b, out, vec);
}

void point_line(const pt_t& p, const line_t& l, double* out, ptvec_t* vec) {
    pt_seg_nearest(p.x, p.y, l.start.x, l.start.y, l.end.x, l.end.y, out, vec);
}

using distance_core = int32_t (*)(const void* a, const void* b, double* out, ptvec_t* vec);

// The cores of the ordered pairs of kinds, by pair rank (point, line, arc, circle, rectangle).
constexpr pair_table_t<distance_core> cores = [] {
    pair_table_t<distance_core> t{};
    t[1][1] = core<pt_t, pt_t, point_point>;
    t[1][2] = core<pt_t, line_t, point_line>;
    t[1][3] = core<pt_t, arc_t, qvsct_pt_arc_distance>;
    t[1][4] = core<pt_t, circle_t, qvsct_pt_circle_distance>;
    t[1][5] = core<pt_t, rect_t, qvsct_pt_rect_distance>;
    t[2][2] = core<line_t, line_t, qvsct_line_line_distance>;
    t[2][3] = core<line_t, arc_t, qvsct_line_arc_distance>;
    t[2][4] = core<line_t, circle_t, qvsct_line_circle_distance>;
    t[2][5] = core<line_t, rect_t, qvsct_line_rect_distance>;
    t[3][3] = core<arc_t, arc_t, qvsct_arc_arc_distance>;
    t[3][4] = core<arc_t, circle_t, qvsct_arc_circle_distance>;
    t[3][5] = core<arc_t, rect_t, qvsct_arc_rect_distance>;
    t[4][4] = core<circle_t, circle_t, qvsct_circle_circle_distance>;
    t[4][5] = core<circle_t, rect_t, qvsct_circle_rect_distance>;
    t[5][5] = core<rect_t, rect_t, qvsct_rect_rect_distance>;
    return t;
}();

// The pair table: the core of the two kinds, called with the operands in its own order and the
// nearest points exchanged back when that is not the caller's.
int32_t by_table(uint32_t k1, const void* d1, uint32_t k2, const void* d2, double* out,
                 ptvec_t* vec) {
    // A text measures as the filled rectangle it occupies; the pair keeps the caller's order.
    rect_t frame1{}, frame2{};
    int32_t status = text_as_frame(&k1, &d1, &frame1);
    if (status == 0)
        status = text_as_frame(&k2, &d2, &frame2);
    if (status != 0)
        return status;
    bool exchanged = false;
    const distance_core measure = pair_measure(cores, k1, k2, &exchanged);
    if (!measure)
        return kern_err_raise(ST_BAD_STATE);
    if (exchanged)
        return swapped(measure(d2, d1, out, vec), vec);
    return measure(d1, d2, out, vec);
}

// The smallest distance over the parts of a path against one element (walked first or second
// as `path_first` says); the pair keeps the element that is not walked first.
struct walk_result {
    bool found;
    double distance;
    pt_t pair[2];
    int32_t count;
    int32_t status;
};

void keep_if_nearer(walk_result* r, double d, const ptvec_t& pair, int32_t st) {
    if (st != 0) {
        if (r->status == 0)
            r->status = st; // a part that cannot be measured is reported
        return;
    }
    if (r->found && !(d < r->distance))
        return;
    r->found = true;
    r->distance = d;
    r->count = pair.count < 2 ? pair.count : 2;
    for (int32_t i = 0; i < r->count; ++i)
        r->pair[i] = *pair.pts[i];
}

int32_t finish_walk(const walk_result& r, double* out, ptvec_t* vec) {
    *out = r.found ? r.distance : 0.0;
    if (r.found && vec != nullptr) {
        ptvec_clear(vec);
        for (int32_t i = 0; i < r.count; ++i)
            (void)ptvec_add(vec, r.pair[i].x, r.pair[i].y); // a full vector keeps the points it has
    }
    if (r.status != 0)
        return r.status;
    return r.found ? 0 : kern_err_raise(ST_BAD_STATE); // nothing to measure against
}

walk_result walk_path(epath_t* path, const elem_t* elem) {
    walk_result r{};
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path)) {
        double d = 0.0;
        ptvec_t pair{};
        const int32_t st =
            qvsct_distance_pts(elem->flags, elem->data, part->flags, part->data, &d, &pair);
        keep_if_nearer(&r, d, pair, st);
        if (r.found && r.distance < 1e-6)
            break;
    }
    return r;
}

// A path part (point, line or arc) copied out of the rotating pools.
struct part_copy {
    union {
        pt_t point;
        line_t line;
        arc_t arc;
    } record;
    elem_t elem;
    explicit part_copy(const elem_t& part) : record{}, elem{part.flags, &record} {
        switch (elem_kind(part.flags)) {
        case ELEM_POINT:
            record.point = rec<pt_t>(part.data);
            break;
        case ELEM_LINE:
            record.line = rec<line_t>(part.data);
            break;
        case ELEM_ARC:
            record.arc = rec<arc_t>(part.data);
            break;
        default:
            elem.data = part.data;
            break;
        }
    }
    part_copy(const part_copy&) = delete;
    part_copy& operator=(const part_copy&) = delete;
};

// A point array as an open path of its points, on the stack.
struct parray_path {
    epath_t path{};
    elem_t elem{ELEM_PATH, &path};
    explicit parray_path(const elem_t& array) { epath_append_data(&path, &array); }
    ~parray_path() { epath_free_nodes(&path); }
};

} // namespace

void ptvec_swap_pair(ptvec_t* vec) {
    if (vec == nullptr || vec->count != 2)
        return;
    const pt_t first = *vec->pts[0];
    *vec->pts[0] = *vec->pts[1];
    *vec->pts[1] = first;
}

void qvsct_pt_pt_distance(const pt_t* a, const pt_t* b, double* out, ptvec_t* vec) {
    *out = pt_dist(a->x, a->y, b->x, b->y);
    ptvec_clear(vec);
    (void)ptvec_add(vec, a->x, a->y); // a full vector keeps the points it has
    (void)ptvec_add(vec, b->x, b->y); // a full vector keeps the points it has
}

int32_t epath_elem_distance(const elem_t* path, const elem_t* elem, double* out, ptvec_t* vec) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (path == nullptr || elem == nullptr)
        return 0;
    return finish_walk(walk_path(static_cast<epath_t*>(path->data), elem), out, vec);
}

int32_t epath_path_distance(const elem_t* a, const elem_t* b, double* out, ptvec_t* vec) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (a == nullptr || b == nullptr)
        return 0;
    walk_result r{};
    // One path against itself: the two walks would share one cursor and never end, so the
    // outer walk goes over a copy.
    epath_t own_copy{};
    epath_t* pb = static_cast<epath_t*>(b->data);
    if (b->data == a->data) {
        (void)epath_copy(*pb, &own_copy); // out of memory walks the nodes copied so far
        pb = &own_copy;
    }
    for (elem_t* part = epath_first(pb); part != nullptr; part = epath_next(pb)) {
        // The part lives in the rotating pools, which the walk of the other path takes from:
        // keep a copy of its record.
        const part_copy copy(*part);
        double d = 0.0;
        ptvec_t pair{};
        const int32_t st = epath_elem_distance(a, &copy.elem, &d, &pair);
        keep_if_nearer(&r, d, pair, st);
    }
    epath_free_nodes(&own_copy);
    return finish_walk(r, out, vec);
}

int32_t epath_distance_pts(const elem_t* a, const elem_t* b, double* out, ptvec_t* vec) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (a == nullptr || b == nullptr)
        return 0;
    const bool a_path = elem_kind(a->flags) == ELEM_PATH;
    const bool b_path = elem_kind(b->flags) == ELEM_PATH;
    if (a_path && b_path)
        return epath_path_distance(a, b, out, vec);
    if (a_path)
        return epath_elem_distance(a, b, out, vec);
    if (b_path)
        return epath_elem_distance(b, a, out, vec);
    return qvsct_distance_pts(a->flags, a->data, b->flags, b->data, out, vec);
}

int32_t epath_distance(const elem_t* a, const elem_t* b, double* out) {
    return epath_distance_pts(a, b, out, nullptr);
}

int32_t qvsct_distance_pts(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                           double* out, ptvec_t* vec) {
    *out = 0.0;
    const uint32_t k1 = elem_kind(kind1);
    const uint32_t k2 = elem_kind(kind2);
    const elem_t a = {kind1, const_cast<void*>(data1)};
    const elem_t b = {kind2, const_cast<void*>(data2)};
    if (k1 == ELEM_PATH || k2 == ELEM_PATH)
        return epath_distance_pts(&a, &b, out, vec);
    if (k1 == ELEM_PARRAY || k2 == ELEM_PARRAY) {
        // A single point measures as that point, not as a path without parts.
        const parray_t* pa1 = k1 == ELEM_PARRAY ? static_cast<const parray_t*>(data1) : nullptr;
        const parray_t* pa2 = k2 == ELEM_PARRAY ? static_cast<const parray_t*>(data2) : nullptr;
        if (pa1 != nullptr && pa1->count == 1)
            return qvsct_distance_pts(ELEM_POINT, pa1->pts, kind2, data2, out, vec);
        if (pa2 != nullptr && pa2->count == 1)
            return qvsct_distance_pts(kind1, data1, ELEM_POINT, pa2->pts, out, vec);
        if (pa1 != nullptr && pa2 != nullptr) {
            parray_path p1(a), p2(b);
            return epath_distance_pts(&p1.elem, &p2.elem, out, vec);
        }
        if (pa1 != nullptr) {
            parray_path p1(a);
            return epath_distance_pts(&p1.elem, &b, out, vec);
        }
        parray_path p2(b);
        return epath_distance_pts(&a, &p2.elem, out, vec);
    }
    return by_table(k1, data1, k2, data2, out, vec);
}

int32_t qvsct_distance(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                       double* out) {
    return qvsct_distance_pts(kind1, data1, kind2, data2, out, nullptr);
}

int32_t qvsct_point_distance_pts(uint32_t kind, const void* data, pt_t p, double* out,
                                 ptvec_t* vec) {
    const pt_t point = p;
    return qvsct_distance_pts(kind, data, ELEM_POINT, &point, out, vec);
}

int32_t qvsct_point_distance(uint32_t kind, const void* data, pt_t p, double* out) {
    return qvsct_point_distance_pts(kind, data, p, out, nullptr);
}

int qvsct_distance_turn(const elem_t* a, const elem_t* b, double angle, double* out) {
    if (out == nullptr)
        return 0;
    *out = 0.0;
    if (a == nullptr || b == nullptr)
        return 0;
    (void)qvsct_distance(a->flags, a->data, b->flags, b->data,
                         out); // a pair that cannot be measured leaves the distance 0
    auto line_or_arc = [](const elem_t* e) {
        return elem_kind(e->flags) == ELEM_LINE || elem_kind(e->flags) == ELEM_ARC;
    };
    if (!line_or_arc(a) || !line_or_arc(b))
        return 1;
    double a1 = 0.0, a2 = 0.0;
    elem_mid_dir(a->flags, a->data, &a1);
    elem_mid_dir(b->flags, b->data, &a2);
    a1 = ang_norm(a1);
    a2 = ang_norm(a2);
    double raised = a2;
    while (raised < a1)
        raised += K_2PI;
    const double d1 = raised - a1;
    raised = a1;
    while (raised < a2)
        raised += K_2PI;
    const double d2 = raised - a2;
    const double m = d1 < d2 ? d1 : d2;
    return angle - 1e-6 <= m ? 1 : 0;
}
