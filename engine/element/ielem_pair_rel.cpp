/*
 * Relates two elements in two steps: a cheap test of their integer boxes, then a real-valued core
 * for pairs whose boxes are not apart. ielem_pair_rel picks a routine by pair rank and swaps the
 * operands where the table needs it. For mixed pairs and for two circles, the routine is a
 * through_real wrapper around one of the public pair functions, which call relation with a small
 * lambda naming the core. Line with line and arc with arc skip relation and go straight to the
 * kernel.
 */
#include "engine/element/ielem_pair_rel.h"

#include "engine/base/status.h"
#include "engine/element/arc_curve_points.h"
#include "engine/element/box_relation.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_box.h"
#include "engine/element/ielem_real.h"
#include "engine/element/integer_pairs.h"
#include "engine/element/kern_err.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/pair_table.h"

namespace {

// 3 when the integer boxes are apart; otherwise the real relation of the two elements (0 they
// meet, 2 they do not) by the real-valued core of the pair.
template <typename Core>
int32_t relation(uint32_t kind1, const void* e1, uint32_t kind2, const void* e2, int32_t* out,
                 Core core) {
    *out = 2;
    ibox_t b1{}, b2{};
    (void)ielem_box(kind1, e1, &b1); // an unknown kind gives an empty box
    (void)ielem_box(kind2, e2, &b2); // an unknown kind gives an empty box
    int32_t boxes = 0;
    ibox_relation(b1, b2, &boxes);
    // Boxes that are apart settle the answer, so no real copies are made.
    if (boxes == BOX_APART) {
        *out = 3;
        return ST_OK;
    }
    // Each operand needs its own copy because the core reads both at once. The copies live on this
    // stack frame, so a core must not keep pointers to them.
    ireal_t a{}, b{};
    ielem_real_copy(kind1, e1, &a);
    ielem_real_copy(kind2, e2, &b);
    return core(a, b, out);
}

using relation_measure = int32_t (*)(const void* e1, const void* e2, int32_t* code);

int32_t line_line(const void* e1, const void* e2, int32_t* code) {
    const auto* a = static_cast<const iline_t*>(e1);
    const auto* b = static_cast<const iline_t*>(e2);
    return iseg_iseg_relation(a->start, a->end, b->start, b->end, code);
}

int32_t arc_arc(const void* e1, const void* e2, int32_t* code) {
    return iarc_iarc_relation(*static_cast<const iarc_t*>(e1), *static_cast<const iarc_t*>(e2),
                              code);
}

// The pairs measured through the real cores report no status of theirs.
template <typename A, typename B, int32_t (*Pair)(const A&, const B&, int32_t*)>
int32_t through_real(const void* e1, const void* e2, int32_t* code) {
    (void)Pair(*static_cast<const A*>(e1), *static_cast<const B*>(e2), code);
    // The pair functions return the core's status to direct callers, but it is dropped here. The
    // code keeps the 2 set by relation unless something later wrote to it.
    return ST_OK;
}

// The relations of the ordered pairs of lines, arcs and circles, by pair rank.
constexpr pair_table_t<relation_measure> measures = [] {
    // Ranks 1 and 5 get no entries, so points and rectangles end as ST_BAD_STATE in
    // ielem_pair_rel.
    pair_table_t<relation_measure> t{};
    t[2][2] = line_line;
    t[2][3] = through_real<iline_t, iarc_t, iline_iarc_relation>;
    t[2][4] = through_real<iline_t, icircle_t, iline_icircle_relation>;
    t[3][3] = arc_arc;
    t[3][4] = through_real<iarc_t, icircle_t, iarc_icircle_relation>;
    t[4][4] = through_real<icircle_t, icircle_t, icircle_pair_relation>;
    return t;
}();

} // namespace

int32_t iline_iarc_relation(const iline_t& line, const iarc_t& arc, int32_t* out) {
    return relation(ELEM_LINE, &line, ELEM_ARC, &arc, out,
                    [](const ireal_t& a, const ireal_t& b, int32_t* code) {
                        // The members read here must match the two kinds passed to relation, since
                        // ielem_real_copy fills only the member of the given kind.
                        return qvsct_line_arc_relation(a.line, b.arc, code);
                    });
}

int32_t iline_icircle_relation(const iline_t& line, const icircle_t& circle, int32_t* out) {
    return relation(ELEM_LINE, &line, ELEM_CIRCLE, &circle, out,
                    [](const ireal_t& a, const ireal_t& b, int32_t* code) {
                        return qvsct_line_circle_relation(a.line, b.circle, code);
                    });
}

int32_t iarc_icircle_relation(const iarc_t& arc, const icircle_t& circle, int32_t* out) {
    return relation(ELEM_ARC, &arc, ELEM_CIRCLE, &circle, out,
                    [](const ireal_t& a, const ireal_t& b, int32_t* code) {
                        return qvsct_arc_circle_relation(a.arc, b.circle, code);
                    });
}

int32_t icircle_pair_relation(const icircle_t& a, const icircle_t& b, int32_t* out) {
    return relation(ELEM_CIRCLE, &a, ELEM_CIRCLE, &b, out,
                    [](const ireal_t& x, const ireal_t& y, int32_t* code) {
                        return qvsct_circle_circle_relation(x.circle, y.circle, code);
                    });
}

int32_t ielem_pair_rel(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2,
                       int32_t* code) {
    if (!code)
        return kern_err_raise(ST_BAD_ARG);
    *code = 2;
    bool exchanged = false;
    const relation_measure measure = pair_measure(measures, kind1, kind2, &exchanged);
    if (!measure)
        return kern_err_raise(ST_BAD_STATE);
    if (!elem1 || !elem2)
        return kern_err_raise(ST_BAD_ARG);
    // Swapping is harmless because the relation does not depend on which element comes first. The
    // status of line pairs and arc pairs is passed on.
    return exchanged ? measure(elem2, elem1, code) : measure(elem1, elem2, code);
}
