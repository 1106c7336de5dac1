#include "engine/kernel/defpoint_items.h"

#include "engine/element/arc.h"
#include "engine/element/elem_tmp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

uint32_t kind_of(const defpts_t* item) {
    return item->flags & IITEM_KIND_MASK;
}

// The kind under which an arc is kept: by its middle point when its centre lies beyond the
// range every other form of the item can hold, else by its centre and direction.
uint32_t arc_item_kind(const arc_t& arc) {
    if (std::fabs(arc.centre.x) > ITEM_RANGE_MM || std::fabs(arc.centre.y) > ITEM_RANGE_MM)
        return IITEM_ARC_3PTS;
    return arc.dir == -1 ? IITEM_CW_ARC : IITEM_CCW_ARC;
}

} // namespace

int32_t defpts_count(const defpts_t* item) {
    if (!item)
        return 0;
    // The kinds are the micro-unit items' own, and so are their point counts.
    const iitem_t kind_only{item->flags, nullptr};
    return iitem_npoints(&kind_only);
}

defpts_t* defpts_copy(const defpts_t* item) {
    static defpts_t ring[DEFPTS_RING];
    static pt_t points[DEFPTS_RING][3];
    static int next = 0;
    if (!item)
        return nullptr;
    const int slot = next;
    next = (next + 1) % DEFPTS_RING;
    ring[slot] = {item->flags, points[slot]};
    std::copy_n(item->pts, defpts_count(item), points[slot]);
    return &ring[slot];
}

elem_t* defpts_to_elem(const defpts_t* item) {
    if (!item)
        return nullptr;
    const pt_t* p = item->pts;
    switch (kind_of(item)) {
    case IITEM_POINT:
        return elem_tmp_point(p[0].x, p[0].y);
    case IITEM_LINE:
        return elem_tmp_line(p[0], p[1]);
    case IITEM_CW_ARC:
    case IITEM_CCW_ARC: {
        arc_t arc{};
        (void)arc_make(p[0], p[1], p[2], kind_of(item) == IITEM_CW_ARC ? -1 : 1,
                       &arc); // a degenerate arc stays a chord (radius -1)
        return elem_tmp_arc(arc);
    }
    case IITEM_ARC_3PTS: {
        arc_t arc{};
        (void)arc_from_3pts(p[0], p[2], p[1], &arc); // points in a line leave a chord (radius -1)
        return elem_tmp_arc(arc);
    }
    default:
        return nullptr;
    }
}

defpts_t* defpts_from_elem(const elem_t* elem) {
    static pt_t points[3];
    static defpts_t item;
    item = {0, points};
    std::fill_n(points, 3, pt_t{});
    if (!elem)
        return nullptr;
    // A circle is kept as the full-turn arc that starts on its +x side.
    const elem_t* e = elem_tmp_circle_as_arc(const_cast<elem_t*>(elem));
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        item.flags = IITEM_POINT;
        points[0] = *static_cast<const pt_t*>(e->data);
        return &item;
    case ELEM_LINE: {
        const auto* line = static_cast<const line_t*>(e->data);
        item.flags = IITEM_LINE;
        points[0] = line->start;
        points[1] = line->end;
        return &item;
    }
    case ELEM_ARC: {
        const auto* arc = static_cast<const arc_t*>(e->data);
        item.flags = arc_item_kind(*arc);
        points[0] = arc->start;
        points[1] = arc->end;
        points[2] = item.flags == IITEM_ARC_3PTS ? arc->mid : arc->centre;
        return &item;
    }
    default:
        return nullptr;
    }
}

void defpts_reverse(defpts_t* item) {
    if (!item || kind_of(item) == IITEM_POINT)
        return;
    std::swap(item->pts[0], item->pts[1]);
    const uint32_t kind = kind_of(item);
    if (kind == IITEM_CW_ARC || kind == IITEM_CCW_ARC)
        item->flags = (item->flags & ~IITEM_KIND_MASK) |
                      (kind == IITEM_CW_ARC ? IITEM_CCW_ARC : IITEM_CW_ARC);
}

box_t* defpts_box(const defpts_t* item) {
    static box_t box;
    box = {};
    if (!item)
        return &box;
    const pt_t a = item->pts[0];
    // A point item has no second point: its box is the point itself.
    const pt_t b = kind_of(item) == IITEM_POINT ? a : item->pts[1];
    box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return &box;
}

void defpts_start_ptr(defpts_t* item, pt_t** out) {
    if (out)
        *out = item ? &item->pts[0] : nullptr;
}

void defpts_end_ptr(defpts_t* item, pt_t** out) {
    if (out)
        *out = item && defpts_count(item) > 1 ? &item->pts[1] : nullptr;
}

void bits_set(int32_t* word, int32_t mask) {
    if (word)
        *word |= mask;
}

void bits_clear(int32_t* word, int32_t mask) {
    if (word)
        *word &= ~mask;
}

int32_t bits_test(const int32_t* word, int32_t mask) {
    return word && (*word & mask) != 0 ? 1 : 0;
}
