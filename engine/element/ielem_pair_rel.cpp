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

#include <utility>

namespace {

// 3 when the integer boxes are apart; otherwise the real relation of the two elements (0 they
// meet, 2 they do not).
int32_t relation(uint32_t kind1, const void* e1, uint32_t kind2, const void* e2, int32_t* out) {
    *out = 2;
    ibox_t b1{}, b2{};
    (void)ielem_box(kind1, e1, &b1); // an unknown kind gives an empty box
    (void)ielem_box(kind2, e2, &b2); // an unknown kind gives an empty box
    int32_t boxes = 0;
    ibox_relation(b1, b2, &boxes);
    if (boxes == BOX_APART) {
        *out = 3;
        return ST_OK;
    }
    ireal_t a{}, b{};
    ielem_real_copy(kind1, e1, &a);
    ielem_real_copy(kind2, e2, &b);
    switch (kind1 * 16 + kind2) {
    case ELEM_LINE * 16 + ELEM_ARC:
        return qvsct_line_arc_relation(a.line, b.arc, out);
    case ELEM_LINE * 16 + ELEM_CIRCLE:
        return qvsct_line_circle_relation(a.line, b.circle, out);
    case ELEM_ARC * 16 + ELEM_CIRCLE:
        return qvsct_arc_circle_relation(a.arc, b.circle, out);
    default:
        return qvsct_circle_circle_relation(a.circle, b.circle, out);
    }
}

} // namespace

int32_t iline_iarc_relation(const iline_t& line, const iarc_t& arc, int32_t* out) {
    return relation(ELEM_LINE, &line, ELEM_ARC, &arc, out);
}

int32_t iline_icircle_relation(const iline_t& line, const icircle_t& circle, int32_t* out) {
    return relation(ELEM_LINE, &line, ELEM_CIRCLE, &circle, out);
}

int32_t iarc_icircle_relation(const iarc_t& arc, const icircle_t& circle, int32_t* out) {
    return relation(ELEM_ARC, &arc, ELEM_CIRCLE, &circle, out);
}

int32_t icircle_pair_relation(const icircle_t& a, const icircle_t& b, int32_t* out) {
    return relation(ELEM_CIRCLE, &a, ELEM_CIRCLE, &b, out);
}

int32_t ielem_pair_rel(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2,
                       int32_t* code) {
    if (!code)
        return kern_err_raise(ST_BAD_ARG);
    *code = 2;
    kind1 = elem_kind(kind1);
    kind2 = elem_kind(kind2);
    auto related = [](uint32_t k) { return k == ELEM_LINE || k == ELEM_ARC || k == ELEM_CIRCLE; };
    if (!related(kind1) || !related(kind2))
        return kern_err_raise(ST_BAD_STATE);
    if (!elem1 || !elem2)
        return kern_err_raise(ST_BAD_ARG);
    if (kind1 > kind2) {
        std::swap(kind1, kind2);
        std::swap(elem1, elem2);
    }
    if (kind1 == ELEM_LINE && kind2 == ELEM_LINE) {
        const auto* a = static_cast<const iline_t*>(elem1);
        const auto* b = static_cast<const iline_t*>(elem2);
        if (int32_t st = iseg_iseg_relation(a->start, a->end, b->start, b->end, code))
            return st;
    } else if (kind1 == ELEM_ARC && kind2 == ELEM_ARC) {
        if (int32_t st = iarc_iarc_relation(*static_cast<const iarc_t*>(elem1),
                                            *static_cast<const iarc_t*>(elem2), code))
            return st;
    } else {
        relation(kind1, elem1, kind2, elem2, code);
    }
    return ST_OK;
}
