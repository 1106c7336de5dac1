#include "engine/kernel/turn_side.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/elem_box.h"
#include "engine/element/fixed_records.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"
#include "engine/element/orientation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kTiny = 1e-10;

pt_t fixed_point(ipt_t p) {
    return {mm_from_fixed(p.x), mm_from_fixed(p.y)};
}

// pt_side's codes (1 left, 0 right, -1 on the line) as a turn: +1, -1, 0.
int32_t turn_of_side(int32_t side) {
    return side == 1 ? 1 : side == 0 ? -1 : 0;
}

bool is_arc(const enode_t* node) {
    return elem_kind(node->elem.flags) == ELEM_ARC && node->elem.data != nullptr;
}

double ibox_area(const elem_t& e) {
    ibox_t box{};
    (void)ielem_box(e.flags, e.data, &box); // an unknown kind gives an empty box
    return (static_cast<double>(box.max.x) - box.min.x) *
           (static_cast<double>(box.max.y) - box.min.y);
}

int32_t arc_dir(const elem_t& e) {
    return static_cast<const iarc_t*>(e.data)->dir;
}

// An arc whose box reaches left of the junction J turns the way it runs.
bool arc_bulges_left(uint32_t kind, const void* data, ipt_t j) {
    if (elem_kind(kind) != ELEM_ARC)
        return false;
    ibox_t box{};
    (void)ielem_box(kind, data, &box); // an unknown kind gives an empty box
    return box.min.x < j.x;
}

// The point one element length from J along the given direction.
ipt_t tangent_point(uint32_t kind, const void* data, ipt_t j, double dir) {
    int32_t len = 0;
    (void)ielem_length(kind, data, &len); // a kind without length counts 0
    ipt_t p{};
    ipt_polar_at(j.x, j.y, len, dir, &p);
    return p;
}

} // namespace

int32_t parray_orientation(const parray_t* array, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 1;
    if (array == nullptr || array->count < 3 || array->pts == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    return orient_of_points(array->count, array->pts, out);
}

int32_t ipt_array_orientation(const iparray_t* array, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 1;
    if (array == nullptr || array->count < 3 || array->pts == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The rule of real points serves: distinct fixed-point points lie at least 1e-4 apart, so
    // its closing test within 1e-6 is the exact one here.
    std::vector<pt_t> pts(static_cast<size_t>(array->count));
    std::transform(array->pts, array->pts + array->count, pts.begin(), fixed_point);
    return orient_of_points(array->count, pts.data(), out);
}

int32_t pt_turn_side(pt_t a, pt_t b, pt_t c, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t g = 0;
    if (std::fabs(a.x - c.x) > kTiny) {
        int32_t side = -1;
        pt_side(c, a, b, &side);
        g = turn_of_side(side);
    } else if (a.y <= c.y - kTiny) {
        g = -1;
    } else if (c.y + kTiny > a.y) {
        g = 0;
    } else {
        g = 1;
    }
    if (g == 0)
        g = c.y + kTiny > a.y ? -1 : 1;
    *out = g;
    return ST_OK;
}

int32_t ipt_turn_side(ipt_t a, ipt_t b, ipt_t c, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t g = 0;
    if (a.x == c.x) {
        g = a.y > c.y ? 1 : a.y < c.y ? -1 : 0;
    } else {
        int32_t side = -1;
        ipt_side(c, a, b, &side);
        g = turn_of_side(side);
    }
    if (g == 0)
        g = a.y > c.y ? 1 : -1;
    *out = g;
    return ST_OK;
}

int32_t ichain_turn_points(const enode_t* prev, const enode_t* node, const enode_t* next,
                           ipt_t out[3]) {
    if (prev == nullptr || node == nullptr || next == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)ielem_mid_point(prev->elem.flags, prev->elem.data,
                          &out[0]); // the nodes are checked above; unknown kinds leave (0, 0)
    (void)ielem_mid_point(node->elem.flags, node->elem.data,
                          &out[1]); // the nodes are checked above; unknown kinds leave (0, 0)
    (void)ielem_mid_point(next->elem.flags, next->elem.data,
                          &out[2]); // the nodes are checked above; unknown kinds leave (0, 0)
    return ST_OK;
}

int32_t ichain_orientation(const enode_t* first, const enode_t* last, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 1;
    if (first == nullptr || last == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The leftmost representative point (the first of equals in chain order) decides.
    int32_t count = 0;
    const enode_t* left = nullptr;
    const enode_t* left_prev = last;
    ipt_t left_point{};
    const enode_t* prev = last;
    for (const enode_t* node = first; node != nullptr; prev = node, node = node->next) {
        ++count;
        ipt_t mid{};
        (void)ielem_mid_point(node->elem.flags, node->elem.data,
                              &mid); // unknown kinds leave (0, 0)
        if (left == nullptr || mid.x < left_point.x) {
            left = node;
            left_prev = prev;
            left_point = mid;
        }
        if (node == last)
            break;
    }
    if (count >= 3) {
        const enode_t* left_next = left == last ? first : left->next;
        ipt_t pts[3];
        (void)ichain_turn_points(left_prev, left, left_next, pts); // the nodes are never null
        return ipt_turn_side(pts[0], pts[1], pts[2], out);
    }
    if (count == 2 && (is_arc(first) || is_arc(last))) {
        const enode_t* arc = first;
        if (!is_arc(first) || (is_arc(last) && ibox_area(last->elem) > ibox_area(first->elem)))
            arc = last;
        *out = arc_dir(arc->elem);
        return ST_OK;
    }
    return kern_err_raise(ST_BAD_ARG);
}

int32_t ielem_turn_side(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                        int32_t* out) {
    if (out == nullptr || data1 == nullptr || data2 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    ipt_t j{};
    int32_t st = ielem_end(kind1, data1, &j);
    if (st != ST_OK)
        return st;
    if (elem_kind(kind1) == ELEM_LINE && elem_kind(kind2) == ELEM_LINE) {
        ipt_t a{};
        ipt_t c{};
        (void)ielem_start(kind1, data1, &a); // unknown kinds leave (0, 0)
        (void)ielem_end(kind2, data2, &c);   // unknown kinds leave (0, 0)
        return ipt_turn_side(a, j, c, out);
    }
    if (arc_bulges_left(kind1, data1, j)) {
        *out = static_cast<const iarc_t*>(data1)->dir;
        return ST_OK;
    }
    if (arc_bulges_left(kind2, data2, j)) {
        *out = static_cast<const iarc_t*>(data2)->dir;
        return ST_OK;
    }
    double back = 0;
    double ahead = 0;
    ielem_end_dir(kind1, data1, &back);
    ielem_start_dir(kind2, data2, &ahead);
    return ipt_turn_side(tangent_point(kind1, data1, j, back), j,
                         tangent_point(kind2, data2, j, ahead), out);
}
