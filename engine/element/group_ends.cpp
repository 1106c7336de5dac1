#include "engine/element/group_ends.h"

#include "engine/base/status.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

// The start (or end) of a line or arc member of either form.
template <typename Line, typename Arc, typename P>
int32_t member_point(const enode_t* node, bool at_start, P* out) {
    switch (elem_kind(node->elem.flags)) {
    case ELEM_LINE: {
        auto* l = static_cast<const Line*>(node->elem.data);
        *out = at_start ? l->start : l->end;
        return ST_OK;
    }
    case ELEM_ARC: {
        auto* a = static_cast<const Arc*>(node->elem.data);
        *out = at_start ? a->start : a->end;
        return ST_OK;
    }
    default:
        return kern_err_raise(ST_BAD_ARG);
    }
}

template <typename Line, typename Arc, typename P> int32_t first_start(const group_t* g, P* out) {
    *out = P{};
    if (!g || !g->members.head)
        return kern_err_raise(ST_BAD_ARG);
    return member_point<Line, Arc>(g->members.head, true, out);
}

template <typename Line, typename Arc, typename P> int32_t last_end(const group_t* g, P* out) {
    *out = P{};
    if (!g)
        return kern_err_raise(ST_BAD_ARG);
    if (!g->members.tail)
        return kern_err_raise(ST_NOT_FOUND);
    return member_point<Line, Arc>(g->members.tail, false, out);
}

bool same(pt_t a, pt_t b) {
    return pt_match(a, b);
}
bool same(ipt_t a, ipt_t b) {
    return a.x == b.x && a.y == b.y;
}

template <typename Line, typename Arc, typename P> int32_t closed(const group_t* g) {
    if (!g)
        return kern_err_raise(ST_BAD_ARG);
    if (!g->members.head)
        return 0;
    P first{}, last{};
    int32_t st = first_start<Line, Arc>(g, &first);
    if (st == ST_OK)
        st = last_end<Line, Arc>(g, &last);
    if (st != ST_OK)
        return st;
    return same(first, last) ? 1 : 0;
}

} // namespace

int32_t group_first_start(const group_t* g, pt_t* out) {
    return first_start<line_t, arc_t>(g, out);
}

int32_t group_last_end(const group_t* g, pt_t* out) {
    return last_end<line_t, arc_t>(g, out);
}

int32_t group_closed(const group_t* g) {
    return closed<line_t, arc_t, pt_t>(g);
}

int32_t igroup_first_start(const group_t* g, ipt_t* out) {
    return first_start<iline_t, iarc_t>(g, out);
}

int32_t igroup_last_end(const group_t* g, ipt_t* out) {
    return last_end<iline_t, iarc_t>(g, out);
}

int32_t igroup_closed(const group_t* g) {
    return closed<iline_t, iarc_t, ipt_t>(g);
}
