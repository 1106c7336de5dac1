// A custom aperture's shape as the elements the macro writer turns into primitives: the shape
// visitor hands over each item's elements as a group, and each group becomes a closed point
// array carrying its polarity (with its circles kept as circles), or, for an open outline, the
// straight segments it is drawn with.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elist.h"
#include "engine/gerber/rs_macro.h"
#include "engine/gerber/shape_visit.h"
#include "usrcl/math/pi.h"

#include <vector>

namespace {

constexpr double kStep = 2 * usrcl::math::kPi / 32;

struct collect_t {
    elist_t* out = nullptr;
    int32_t kind = 0;
    int32_t code = 0;
    std::vector<elem_t> group; // owned copies of the open group's elements
    int32_t status = 0;
};

void keep_status(collect_t* c, int32_t status) {
    if (status && !c->status)
        c->status = status;
}

// The points of an arc on the grid of the step, both ends included.
std::vector<pt_t> arc_points(const arc_t& arc) {
    int32_t count = 0;
    arc_to_points(arc, kStep, &count, nullptr);
    std::vector<pt_t> pts(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
        arc_to_points(arc, kStep, &count, pts.data());
    return pts;
}

// A circle as the arc once round from angle 0.
arc_t circle_arc(const circle_t& c) {
    const pt_t at{c.centre.x + c.radius, c.centre.y};
    return arc_t{at, {c.centre.x - c.radius, c.centre.y}, at, c.centre, c.radius, 1, 0, 0};
}

void add_chords(collect_t* c, const std::vector<pt_t>& pts) {
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        const line_t chord{pts[k], pts[k + 1]};
        keep_status(c, elist_append(c->out, ELEM_LINE, &chord));
    }
}

// An element of an open outline: lines as they are, arcs and circles as chords on the grid;
// other kinds draw nothing without an area.
void add_open(collect_t* c, const elem_t* e) {
    switch (elem_kind(e->flags)) {
    case ELEM_LINE:
        keep_status(c, elist_append(c->out, ELEM_LINE, e->data));
        break;
    case ELEM_ARC:
        add_chords(c, arc_points(*static_cast<const arc_t*>(e->data)));
        break;
    case ELEM_CIRCLE:
        add_chords(c, arc_points(circle_arc(*static_cast<const circle_t*>(e->data))));
        break;
    default:
        break;
    }
}

// A thermal's group (arc, line, arc, line) is kept as it is for the thermal primitive.
bool is_thermal_group(const collect_t& c) {
    static constexpr uint32_t kinds[4] = {ELEM_ARC, ELEM_LINE, ELEM_ARC, ELEM_LINE};
    if (c.kind != 5 || c.group.size() != 4)
        return false;
    for (size_t k = 0; k < 4; ++k)
        if (elem_kind(c.group[k].flags) != kinds[k])
            return false;
    return true;
}

void add_with_code(collect_t* c, const elem_t& e) {
    const uint32_t kind = elem_kind(e.flags);
    if (kind == ELEM_CIRCLE) {
        circle_t circle = *static_cast<const circle_t*>(e.data);
        circle.dir_code = c->code;
        keep_status(c, elist_append(c->out, ELEM_CIRCLE, &circle));
    } else if (kind == ELEM_RECT || kind == ELEM_RECT2) {
        rect_t rect = *static_cast<const rect_t*>(e.data);
        rect.code = c->code;
        keep_status(c, elist_append(c->out, kind, &rect));
    } else if (kind == ELEM_POINT) {
        const circle_t dot{c->code, *static_cast<const pt_t*>(e.data), 0};
        keep_status(c, elist_append(c->out, ELEM_CIRCLE, &dot));
    }
}

// A closed group: one point array of the lines' starts and the arcs' grid points (their ends
// being the next element's start), its polarity in the first word.
void close_area(collect_t* c) {
    std::vector<pt_t> pts;
    for (const elem_t& e : c->group) {
        const uint32_t kind = elem_kind(e.flags);
        if (kind == ELEM_LINE) {
            pts.push_back(static_cast<const line_t*>(e.data)->start);
        } else if (kind == ELEM_ARC) {
            const std::vector<pt_t> along = arc_points(*static_cast<const arc_t*>(e.data));
            if (!along.empty())
                pts.insert(pts.end(), along.begin(), along.end() - 1);
        } else {
            add_with_code(c, e);
        }
    }
    if (pts.size() >= 3) {
        const parray_t array{c->code, static_cast<int32_t>(pts.size()), pts.data()};
        keep_status(c, elist_append(c->out, ELEM_PARRAY, &array));
    }
}

void drop_group(collect_t* c) {
    for (elem_t& e : c->group)
        elem_free_data(e.flags, e.data);
    c->group.clear();
}

void on_begin(void* user, int32_t code) {
    auto* c = static_cast<collect_t*>(user);
    drop_group(c);
    c->code = code;
}

void on_element(void* user, const elem_t* e) {
    auto* c = static_cast<collect_t*>(user);
    if (c->code == SHAPE_GROUP_OPEN) {
        add_open(c, e);
        return;
    }
    elem_t copy{};
    if (elem_copy(e->flags, e->data, &copy) == 0)
        c->group.push_back(copy);
    else
        keep_status(c, ST_NO_MEMORY);
}

void on_end(void* user) {
    auto* c = static_cast<collect_t*>(user);
    if (c->code != SHAPE_GROUP_OPEN) {
        if (is_thermal_group(*c)) {
            for (const elem_t& e : c->group)
                keep_status(c, elist_append(c->out, e.flags, e.data));
        } else {
            close_area(c);
        }
    }
    drop_group(c);
}

} // namespace

int32_t rs_shape_to_elements(elist_t* elements, shape_t* shape, int32_t kind) {
    if (!elements || !shape)
        return err_raise(ST_BAD_ARG);
    collect_t collect;
    collect.out = elements;
    collect.kind = kind;
    shape_visit_t callbacks;
    shape_visit_init(&callbacks);
    callbacks.user = &collect;
    callbacks.begin = on_begin;
    callbacks.element = on_element;
    callbacks.end = on_end;
    const int32_t status = shape_visit(shape, 0, 0, &callbacks);
    drop_group(&collect);
    return status ? status : collect.status;
}
