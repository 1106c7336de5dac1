#pragma once

// The ends of the element kinds that both record forms find alike, written once for both: the
// ends columns of the kinds' operation table (elem_kind_ops.h) take these for lines, arcs,
// rectangles, point arrays and groups.

#include "engine/base/status.h"
#include "engine/element/elem_records.h"
#include "engine/element/record_forms.h"

#include <cstdint>

template <typename Form> struct form_ends {
    using point = typename Form::point;
    // A form's end finder of whole elements (elem_ends, ielem_ends).
    using finder = int32_t (*)(uint32_t, const void*, point*, point*);

    // A line's and an arc's own ends.
    static int32_t line(const void* data, point* s, point* e) {
        *s = static_cast<const typename Form::line*>(data)->start;
        *e = static_cast<const typename Form::line*>(data)->end;
        return ST_OK;
    }

    static int32_t arc(const void* data, point* s, point* e) {
        *s = static_cast<const typename Form::arc*>(data)->start;
        *e = static_cast<const typename Form::arc*>(data)->end;
        return ST_OK;
    }

    // The lower-left and upper-right corners of the unturned rectangle.
    static int32_t rect(const void* data, point* s, point* e) {
        auto* r = static_cast<const typename Form::rect*>(data);
        *s = point{r->centre.x - r->width / 2, r->centre.y - r->height / 2};
        *e = point{r->centre.x + r->width / 2, r->centre.y + r->height / 2};
        return ST_OK;
    }

    // The first and last points; an empty array leaves both as they were.
    static int32_t parray(const void* data, point* s, point* e) {
        auto* a = static_cast<const typename Form::parray*>(data);
        if (a->count > 0 && a->pts) {
            *s = a->pts[0];
            *e = a->pts[a->count - 1];
        }
        return ST_OK;
    }

    // The first member's start and the last member's end, found with the form's own finder;
    // an empty group leaves both as they were.
    template <finder ends> static int32_t group(const void* data, point* s, point* e) {
        auto* g = static_cast<const group_t*>(data);
        point unused{};
        if (g->members.head) {
            // A member of a kind without ends gives (0, 0), and the group's ends are still had.
            (void)ends(g->members.head->elem.flags, g->members.head->elem.data, s, &unused);
            (void)ends(g->members.tail->elem.flags, g->members.tail->elem.data, &unused, e);
        }
        return ST_OK;
    }
};
