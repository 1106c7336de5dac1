#include "engine/element/ielem_pair_distance.h"

#include "engine/base/status.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_pairs.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"

#include <algorithm>
#include <utility>

namespace {

bool supported(uint32_t kind) {
    return kind == ELEM_POINT || kind == ELEM_LINE || kind == ELEM_ARC || kind == ELEM_CIRCLE ||
           kind == ELEM_RECT;
}

int32_t dist(ipt_t a, ipt_t b) {
    return ipt_dist(a.x, a.y, b.x, b.y);
}

// The measures of an ordered pair: the first kind never comes after the second in the order
// point, line, arc, circle; rectangles are handled before.
template <typename R> const R& rec(const void* data) {
    return *static_cast<const R*>(data);
}

int32_t ordered_distance(uint32_t kind1, const void* e1, uint32_t kind2, const void* e2,
                         int32_t* out) {
    switch (kind1 * 16 + kind2) {
    case ELEM_POINT * 16 + ELEM_POINT:
        *out = dist(rec<ipt_t>(e1), rec<ipt_t>(e2));
        return ST_OK;
    case ELEM_POINT * 16 + ELEM_LINE:
        ipt_seg_distance(rec<ipt_t>(e1), rec<iline_t>(e2).start, rec<iline_t>(e2).end, out);
        return ST_OK;
    case ELEM_POINT * 16 + ELEM_ARC:
        ipt_iarc_distance(rec<ipt_t>(e1), rec<iarc_t>(e2), out);
        return ST_OK;
    case ELEM_POINT * 16 + ELEM_CIRCLE: {
        const icircle_t& c = rec<icircle_t>(e2);
        return ipt_circle_distance(rec<ipt_t>(e1), c.dir_code, c.centre, c.radius, out);
    }
    case ELEM_LINE * 16 + ELEM_LINE: {
        const iline_t& a = rec<iline_t>(e1);
        const iline_t& b = rec<iline_t>(e2);
        iseg_iseg_distance(a.start, a.end, b.start, b.end, out);
        return ST_OK;
    }
    case ELEM_LINE * 16 + ELEM_ARC:
        return iseg_iarc_distance(rec<iline_t>(e1).start, rec<iline_t>(e1).end, rec<iarc_t>(e2),
                                  out);
    case ELEM_LINE * 16 + ELEM_CIRCLE:
        return iline_icircle_distance(rec<iline_t>(e1), rec<icircle_t>(e2), out);
    case ELEM_ARC * 16 + ELEM_ARC:
        return iarc_iarc_distance(rec<iarc_t>(e1), rec<iarc_t>(e2), out);
    case ELEM_ARC * 16 + ELEM_CIRCLE:
        return iarc_icircle_distance(rec<iarc_t>(e1), rec<icircle_t>(e2).centre,
                                     rec<icircle_t>(e2).radius, out);
    case ELEM_CIRCLE * 16 + ELEM_CIRCLE: {
        const icircle_t& a = rec<icircle_t>(e1);
        const icircle_t& b = rec<icircle_t>(e2);
        return icircle_icircle_distance(a.centre, a.radius, b.centre, b.radius, out);
    }
    default:
        return kern_err_raise(ST_BAD_STATE);
    }
}

} // namespace

int32_t iline_icircle_distance(const iline_t& line, const icircle_t& circle, int32_t* out) {
    *out = 0;
    if (circle.radius <= 0)
        return kern_err_raise(ST_BAD_STATE);
    const int32_t r = circle.radius;
    int32_t to_segment = 0;
    ipt_seg_distance(circle.centre, line.start, line.end, &to_segment);
    if (to_segment >= r) {
        *out = to_segment - r;
        return ST_OK;
    }
    const int32_t far_end =
        std::max(dist(circle.centre, line.start), dist(circle.centre, line.end));
    if (far_end < r)
        *out = std::min(r - to_segment, r - far_end);
    return ST_OK;
}

int32_t ielem_irect_distance(uint32_t kind, const void* elem, const irect_t& rect, int32_t* out) {
    *out = 0;
    ipt_t corners[4];
    irect_corners(rect.centre.x, rect.centre.y, rect.height, rect.width, rect.angle, corners);
    int32_t best = 0;
    for (int i = 0; i < 4; ++i) {
        const iline_t side{corners[i], corners[(i + 1) % 4]};
        int32_t d = 0;
        if (int32_t st = ielem_pair_distance(kind, elem, ELEM_LINE, &side, &d))
            return st;
        best = i == 0 ? d : std::min(best, d);
        if (best == 0)
            break;
    }
    *out = best;
    return ST_OK;
}

int32_t ielem_pair_distance(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2,
                            int32_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    kind1 = elem_kind(kind1);
    kind2 = elem_kind(kind2);
    if (!supported(kind1) || !supported(kind2))
        return kern_err_raise(ST_BAD_STATE);
    if (!elem1 || !elem2)
        return kern_err_raise(ST_BAD_ARG);
    if (kind2 == ELEM_RECT)
        return ielem_irect_distance(kind1, elem1, *static_cast<const irect_t*>(elem2), out);
    if (kind1 == ELEM_RECT)
        return ielem_irect_distance(kind2, elem2, *static_cast<const irect_t*>(elem1), out);
    if (kind1 > kind2) {
        std::swap(kind1, kind2);
        std::swap(elem1, elem2);
    }
    const int32_t st = ordered_distance(kind1, elem1, kind2, elem2, out);
    if (st != ST_OK)
        *out = 0;
    return st;
}

int32_t ielem_point_distance(uint32_t kind, const void* elem, int32_t x, int32_t y, int32_t* out) {
    const ipt_t p{x, y};
    return ielem_pair_distance(kind, elem, ELEM_POINT, &p, out);
}
