#include "engine/gerber/gbr_apt_check.h"

#include "engine/base/messages.h"
#include "engine/base/number_text.h"
#include "engine/element/elem_ends.h"
#include "engine/element/ielem_ends.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/gitem.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/apt_code_index.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

enum class drawn_t { nothing, flashes, straight, axis_straight, curved };

// What an item draws: only flashes, only straight lines (all along the axes, or not), or
// anything else.
drawn_t classify(gitem_t* item) {
    bool points = false;
    bool lines = false;
    bool slanted = false;
    bool other = false;
    auto line = [&](pt_t start, pt_t end) {
        lines = true;
        if (std::fabs(start.x - end.x) >= 1e-6 && std::fabs(start.y - end.y) >= 1e-6)
            slanted = true;
    };
    const uint32_t kind = item->data ? gitem_kind(item->code) : GI_PATH;
    const bool integers = !(item->code & GITEM_REAL);
    if (kind == GI_POINT) {
        // A flash: one point, whichever form holds it.
        points = true;
    } else if (kind == GI_LINE && integers) {
        // A lone draw held in integers: its ends as its primitive would have them.
        const auto* l = static_cast<const iline_t*>(item->data);
        pt_t start{}, end{};
        ipt_to_pt(l->start, &start);
        ipt_to_pt(l->end, &end);
        line(start, end);
    } else if (kind == GI_IPATH) {
        // A compact path (every joined track): its segments are looked at as they are stored,
        // without making each primitive; a line's ends are those its primitive would have.
        cpath_each_seg(static_cast<const ipath_t*>(item->data), [&](const cseg_t& seg) {
            if (seg.type == CSEG_POINT)
                points = true;
            else if (seg.type == CSEG_LINE)
                line({seg.x0 / 1e6, seg.y0 / 1e6}, {seg.x1 / 1e6, seg.y1 / 1e6});
            else
                other = true;
        });
    } else {
        gitem_iter_t it;
        for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it)) {
            if (elem_kind(e->flags) == ELEM_POINT) {
                points = true;
            } else if (elem_kind(e->flags) == ELEM_LINE) {
                const auto* l = static_cast<const line_t*>(e->data);
                line(l->start, l->end);
            } else {
                other = true;
            }
        }
    }
    if (!points && !lines && !other)
        return drawn_t::nothing;
    if (points && !lines && !other)
        return drawn_t::flashes;
    if (lines && !points && !other)
        return slanted ? drawn_t::straight : drawn_t::axis_straight;
    return drawn_t::curved;
}

void add_code(msg_list_t* messages, int32_t number, int32_t dcode) {
    char text[32];
    std::snprintf(text, sizeof text, "D%d", dcode);
    msg_list_add(messages, number, text);
}

// Where the walk of the item's primitives starts and ends; false when it has none.
bool walk_ends(gitem_t* item, pt_t* first, pt_t* last) {
    // A compact path (every region contour the reader stores) has its ends found directly.
    if (item->data && gitem_kind(item->code) == GI_IPATH)
        return cpath_ends(static_cast<const ipath_t*>(item->data), first, last);
    gitem_iter_t it;
    bool any = false;
    for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it)) {
        pt_t s{};
        pt_t t{};
        (void)elem_ends(e->flags, e->data, &s, &t); // an unknown kind gives (0, 0)
        if (!any)
            *first = s;
        *last = t;
        any = true;
    }
    return any;
}

void check_region(litem_t* item, msg_list_t* messages) {
    pt_t first{};
    pt_t last{};
    const bool any = walk_ends(&item->item, &first, &last);
    if (any && (std::fabs(first.x - last.x) >= 1e-6 || std::fabs(first.y - last.y) >= 1e-6)) {
        const std::string text = std::string(txt_real(last.x)) + "," + txt_real(last.y);
        msg_list_add(messages, MSG_CHECK_REGION_OPEN, text.c_str());
    }
}

void check_item(apt_code_index_t* apertures, litem_t* item, msg_list_t* messages) {
    if (litem_is_region(item)) {
        check_region(item, messages);
        return;
    }
    if (item->dcode >= LAYER_INTERNAL_FIRST)
        return;
    const drawn_t drawn = classify(&item->item);
    if (drawn == drawn_t::nothing)
        return;
    const apt_t* apt = apertures->find(item->dcode);
    if (!apt) {
        add_code(messages, MSG_CHECK_APT_UNDEFINED, item->dcode);
        return;
    }
    const int32_t t = apt->type;
    const bool square = t == APT_SQUARE || t == APT_RECTANGLE;
    if (drawn == drawn_t::straight && square)
        add_code(messages, MSG_CHECK_APT_SQUARE_LINE, item->dcode);
    else if (drawn == drawn_t::axis_straight && t != APT_ROUND && !square)
        add_code(messages, MSG_CHECK_APT_CANNOT_DRAW, item->dcode);
    else if (drawn == drawn_t::curved && t != APT_ROUND)
        add_code(messages, MSG_CHECK_APT_CANNOT_DRAW, item->dcode);
}

} // namespace

void gbr_check_apertures(layer_t* layer, msg_list_t* messages) {
    if (!layer || !messages)
        return;
    apt_code_index_t apertures(layer->attr.aptset ? &layer->attr.aptset->apts : nullptr);
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        for (litem_t* item = lshape_first(s); item; item = litem_next(item))
            check_item(&apertures, item, messages);
}
