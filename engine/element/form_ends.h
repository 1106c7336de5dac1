#pragma once

// The ends of the element kinds that both record forms find alike, written once for both.

#include "engine/element/elem_records.h"
#include "engine/element/record_forms.h"

#include <cstdint>

// The ends of an element of `kind` that both forms hold alike: a line's and an arc's own ends,
// a rectangle's lower-left and upper-right corners (unturned), a point array's first and last
// points (none when empty), a group's first member's start and last member's end, found with
// `ends`, the form's own end finder. Returns false, touching nothing, for any other kind.
template <typename Form>
bool form_ends(uint32_t kind, const void* data, typename Form::point* s, typename Form::point* e,
               int32_t (*ends)(uint32_t, const void*, typename Form::point*,
                               typename Form::point*)) {
    using point = typename Form::point;
    switch (kind) {
    case ELEM_LINE:
        *s = static_cast<const typename Form::line*>(data)->start;
        *e = static_cast<const typename Form::line*>(data)->end;
        return true;
    case ELEM_ARC:
        *s = static_cast<const typename Form::arc*>(data)->start;
        *e = static_cast<const typename Form::arc*>(data)->end;
        return true;
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<const typename Form::rect*>(data);
        *s = point{r->centre.x - r->width / 2, r->centre.y - r->height / 2};
        *e = point{r->centre.x + r->width / 2, r->centre.y + r->height / 2};
        return true;
    }
    case ELEM_PARRAY: {
        auto* a = static_cast<const typename Form::parray*>(data);
        if (a->count > 0 && a->pts) {
            *s = a->pts[0];
            *e = a->pts[a->count - 1];
        }
        return true;
    }
    case ELEM_GROUP: {
        auto* g = static_cast<const group_t*>(data);
        point unused{};
        if (g->members.head) {
            ends(g->members.head->elem.flags, g->members.head->elem.data, s, &unused);
            ends(g->members.tail->elem.flags, g->members.tail->elem.data, &unused, e);
        }
        return true;
    }
    default:
        return false;
    }
}
