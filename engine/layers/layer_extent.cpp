#include "engine/layers/layer_extent.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/apt_record.h"
#include "engine/element/elem_box.h"
#include "engine/element/tight_box.h"
#include "engine/element/xform.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_outline.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/apt_box.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_code_index.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/settings_font.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

void box_join(box_t* into, const box_t& b, bool* has) {
    if (!*has) {
        *into = b;
        *has = true;
        return;
    }
    into->xmin = std::fmin(into->xmin, b.xmin);
    into->ymin = std::fmin(into->ymin, b.ymin);
    into->xmax = std::fmax(into->xmax, b.xmax);
    into->ymax = std::fmax(into->ymax, b.ymax);
}

bool xform_is_identity(const xform_t& t) {
    return t.flags == 0 && std::fabs(t.angle) < 1e-12 && std::fabs(t.shift_x) < 1e-12 &&
           std::fabs(t.shift_y) < 1e-12 && std::fabs(t.pivot_x) < 1e-12 &&
           std::fabs(t.pivot_y) < 1e-12 && std::fabs(t.scale_x - 1) < 1e-12 &&
           std::fabs(t.scale_y - 1) < 1e-12;
}

bool has_content(const arr_t* array) {
    if (array->shape && lshape_first(array->shape))
        return true;
    return array->sub && arr_group_first(array->sub);
}

void box_widen_by(box_t* box, const box_t& a) {
    box->xmin += a.xmin;
    box->ymin += a.ymin;
    box->xmax += a.xmax;
    box->ymax += a.ymax;
}

// The box of a box turned about the origin by the angle.
box_t box_turned(const box_t& b, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const pt_t corners[4] = {
        {b.xmin, b.ymin}, {b.xmax, b.ymin}, {b.xmax, b.ymax}, {b.xmin, b.ymax}};
    box_t out{};
    bool has = false;
    for (const pt_t& p : corners) {
        const double x = p.x * c - p.y * s;
        const double y = p.x * s + p.y * c;
        box_join(&out, box_t{x, y, x, y}, &has);
    }
    return out;
}

// Where the shape's items find their apertures: the drill list on drill layers, else the set.
struct aperture_source_t {
    apt_list_t* set = nullptr;
    idr_t* drills = nullptr;
};

aperture_source_t aperture_source_of(const lshape_t* shape) {
    aperture_source_t source;
    const layer_t* layer = shape && shape->owner ? shape->owner->layer : nullptr;
    if (layer && layer_is_drill(layer))
        (void)lshape_drill_list(shape, &source.drills); // cannot fail: out is given
    else
        (void)lshape_aptlist(shape, &source.set); // cannot fail: out is given
    return source;
}

// The box of one item with its aperture looked up by D code; the set's apertures come from a
// code index, the drill tool is looked up again only when the D code changes.
struct aperture_cursor_t {
    explicit aperture_cursor_t(const aperture_source_t& from) : source(from), apertures(from.set) {}

    aperture_source_t source;
    apt_code_index_t apertures;
    int32_t last = INT32_MIN;
    dtool_t* tool = nullptr;

    void item_box(litem_t* item, box_t* out) {
        apt_t* aperture = nullptr;
        if (source.drills) {
            if (item->dcode != last) {
                last = item->dcode;
                tool = nullptr;
                // Cannot fail: the list and out are given; a missing D code leaves it null.
                (void)idr_tool_of_dcode(source.drills, item->dcode, &tool);
            }
        } else if (source.set) {
            aperture = apertures.find(item->dcode);
        }
        // Cannot fail: the item and the box are given.
        if (tool)
            (void)litem_box_tool(item, &tool->hole, out);
        else
            (void)litem_box(item, aperture, out);
    }
};

} // namespace

int32_t litem_text_extent(const litem_t* item, box_t* box) {
    if (!item || !box)
        return err_raise(ST_BAD_ARG);
    const char* text = litem_text(item);
    const pt_t* first = nullptr;
    if (!text || litem_first_point(const_cast<litem_t*>(item), &first) || !first)
        return 0;
    int32_t longest = 0;
    int32_t lines = 0;
    for (const char* line = text;;) {
        const char* end = std::strstr(line, "\r\n");
        const int32_t length = static_cast<int32_t>(end ? end - line : std::strlen(line));
        longest = length > longest ? length : longest;
        ++lines;
        if (!end)
            break;
        line = end + 2;
    }
    const etext_t& font = setup_font()->text;
    const double h = font.height;
    const double w = font.width < 1e-6 ? h / 2 : font.width;
    const double g = font.pitch;
    const double l = font.line_gap;
    const box_t text_box{first->x, first->y - (lines - 1) * (h + l),
                         first->x + longest * w + (longest > 0 ? longest - 1 : 0) * g,
                         first->y + h};
    box->xmin = std::fmin(box->xmin, text_box.xmin);
    box->ymin = std::fmin(box->ymin, text_box.ymin);
    box->xmax = std::fmax(box->xmax, text_box.xmax);
    box->ymax = std::fmax(box->ymax, text_box.ymax);
    return 0;
}

int32_t litem_is_closed(litem_t* item) {
    return item ? gitem_is_closed(&item->item) : 1;
}

namespace {

// The box the aperture adds round a point it is drawn through.
box_t aperture_reach(const apt_t* aperture) {
    box_t a{};
    if (aperture->type == APT_CUSTOM && aperture->shape)
        (void)shape_box(aperture->shape, &a); // the shape and the box are never null
    else
        apt_box(aperture, &a);
    return a;
}

void box_add_point(box_t* box, pt_t p) {
    box->xmin = std::fmin(box->xmin, p.x);
    box->ymin = std::fmin(box->ymin, p.y);
    box->xmax = std::fmax(box->xmax, p.x);
    box->ymax = std::fmax(box->ymax, p.y);
}

// The arc's recorded ends and middle point, the ends of its circle at its angles, and its
// extremes between them.
box_t arc_reach(const arc_t& a) {
    box_t box{a.start.x, a.start.y, a.start.x, a.start.y};
    box_add_point(&box, a.mid);
    box_add_point(&box, a.end);
    if (a.radius <= 0.0) // a bad arc is painted as its chord
        return box;
    for (const double t : {a.start_angle, a.end_angle})
        box_add_point(&box,
                      {a.centre.x + a.radius * std::cos(t), a.centre.y + a.radius * std::sin(t)});
    box_t extremes{};
    arc_tight_box(&a, &extremes);
    box_add_point(&box, {extremes.xmin, extremes.ymin});
    box_add_point(&box, {extremes.xmax, extremes.ymax});
    return box;
}

} // namespace

int32_t litem_box(litem_t* item, const apt_t* aperture, box_t* out) {
    if (!item || !out)
        return err_raise(ST_BAD_ARG);
    gitem_box(&item->item, out);
    (void)litem_text_extent(item, out); // cannot fail: the item and the box are given
    if (aperture)
        box_widen_by(out, aperture_reach(aperture));
    return 0;
}

namespace {

// Widens the box by one arc's reach with the pen's.
void add_arc_reach(box_t* out, box_t arc, const box_t& pen) {
    box_widen_by(&arc, pen);
    box_add_point(out, {arc.xmin, arc.ymin});
    box_add_point(out, {arc.xmax, arc.ymax});
}

// The arcs' reaches of a compact path, kept in the walk's order: they widen the box only after
// the text and the aperture have, as the primitive walk's did.
void keep_arc_reach(const arc_t& arc, void* reaches) {
    static_cast<std::vector<box_t>*>(reaches)->push_back(arc_reach(arc));
}

// litem_reach_box of a compact path: its box and its arcs from one reading of its steps.
void ipath_reach_box(litem_t* item, const apt_t* aperture, box_t* out) {
    thread_local std::vector<box_t> reaches;
    reaches.clear();
    const cpath_arc_sink_t sink{keep_arc_reach, &reaches};
    cpath_box_arcs(static_cast<const ipath_t*>(item->item.data), out, &sink);
    (void)litem_text_extent(item, out); // cannot fail: the item and the box are given
    const box_t pen = aperture ? aperture_reach(aperture) : box_t{};
    if (aperture)
        box_widen_by(out, pen);
    for (const box_t& arc : reaches)
        add_arc_reach(out, arc, pen);
}

} // namespace

int32_t litem_reach_box(litem_t* item, const apt_t* aperture, box_t* out) {
    if (item && out && item->item.data && gitem_kind(item->item.code) == GI_IPATH) {
        ipath_reach_box(item, aperture, out);
        return 0;
    }
    if (const int32_t status = litem_box(item, aperture, out))
        return status;
    const box_t pen = aperture ? aperture_reach(aperture) : box_t{};
    gitem_iter_t it{};
    for (elem_t* e = gitem_first_prim(&item->item, &it); e; e = gitem_next_prim(&it)) {
        if (elem_kind(e->flags) != ELEM_ARC || !e->data)
            continue;
        add_arc_reach(out, arc_reach(*static_cast<const arc_t*>(e->data)), pen);
    }
    return 0;
}

int32_t litem_box_tool(litem_t* item, const drill_rec_t* tool, box_t* out) {
    if (!item || !out)
        return err_raise(ST_BAD_ARG);
    if (!tool)
        return litem_box(item, nullptr, out);
    apt_t aperture{};
    if (tool->kind == DHOLE_SLOT_ROUND || tool->kind == DHOLE_SLOT_SQUARE) {
        aperture.type = tool->kind == DHOLE_SLOT_ROUND ? APT_OBLONG : APT_RECTANGLE;
        aperture.size[0] = tool->size_y;
        aperture.size[1] = tool->size_x;
    } else {
        aperture.type = APT_ROUND;
        aperture.size[0] = tool->size_x;
    }
    box_t a{};
    apt_box(&aperture, &a);
    if (std::fabs(tool->angle) >= 1e-6)
        a = box_turned(a, tool->angle);
    gitem_box(&item->item, out);
    (void)litem_text_extent(item, out); // cannot fail: the item and the box are given
    box_widen_by(out, a);
    return 0;
}

int32_t litem_box_in_set(litem_t* item, const apt_list_t* set, box_t* out) {
    if (!item || !out)
        return err_raise(ST_BAD_ARG);
    apt_t* aperture = nullptr;
    if (set)
        // Cannot fail: out is given; a missing D code leaves it null.
        (void)apt_list_find_apt(set, item->dcode, &aperture);
    return litem_box(item, aperture, out);
}

int32_t litem_box_in_list(litem_t* item, idr_t* list, box_t* out) {
    if (!item || !out)
        return err_raise(ST_BAD_ARG);
    dtool_t* tool = nullptr;
    if (list)
        // Cannot fail: the list and out are given; a missing D code leaves it null.
        (void)idr_tool_of_dcode(list, item->dcode, &tool);
    return litem_box_tool(item, tool ? &tool->hole : nullptr, out);
}

int32_t lshape_box(lshape_t* shape, int32_t with_apertures, box_t* out) {
    if (!shape || !out)
        return err_raise(ST_BAD_ARG);
    *out = box_t{};
    aperture_cursor_t cursor(with_apertures ? aperture_source_of(shape) : aperture_source_t{});
    bool has = false;
    for (litem_t* item = lshape_first(shape); item; item = litem_next(item)) {
        box_t b{};
        cursor.item_box(item, &b);
        box_join(out, b, &has);
    }
    return 0;
}

int32_t lshape_update_box(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    return lshape_box(shape, 1, &shape->box);
}

int32_t lshape_widen(lshape_t* shape, litem_t* item) {
    if (!shape || !item)
        return err_raise(ST_BAD_ARG);
    aperture_cursor_t cursor(aperture_source_of(shape));
    box_t b{};
    cursor.item_box(item, &b);
    bool has = lshape_first(shape) != item;
    box_join(&shape->box, b, &has);
    return 0;
}

void layer_update_boxes(layer_t* layer) {
    if (layer)
        layer_update_boxes_through(layer, layer->shapes.tail);
}

void layer_update_boxes_through(layer_t* layer, const lshape_t* last) {
    if (!layer)
        return;
    for (lshape_t* s = last ? layer->shapes.head : nullptr; s; s = s->next) {
        if (!(s->flags & LSHAPE_DELETED))
            (void)lshape_update_box(s); // cannot fail: the shape is given
        if (s == last)
            break;
    }
    (void)layer_update_extent(layer, nullptr); // cannot fail: the layer is given
}

void layer_update_all_boxes() {
    for (layer_t* layer = layer_first(); layer; layer = layer_next(layer))
        layer_update_boxes(layer);
}

int32_t layer_update_extent(layer_t* layer, box_t* out) {
    if (out)
        *out = box_t{};
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->image.box = box_t{};
    if (arr_group_t* root = layer_root_group(layer))
        group_tree_box(root, &layer->image.box);
    if (out)
        *out = layer->image.box;
    return 0;
}

int32_t layer_extent(const layer_t* layer, box_t* out) {
    if (!layer || !out)
        return err_raise(ST_BAD_ARG);
    *out = layer->image.box;
    return 0;
}

int32_t layer_extent_now(const layer_t* layer, box_t* out) {
    if (!layer || !out)
        return err_raise(ST_BAD_ARG);
    *out = box_t{};
    if (arr_group_t* root = layer_root_group(layer))
        group_repeat_box(root, out);
    return 0;
}

namespace {

// Fills the array boxes below the group; the status bits of group_tree_box (0 with `plain`).
int32_t fill_array_boxes(arr_group_t* group, bool plain) {
    int32_t status = 0;
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        a->box = box_t{};
        bool has = false;
        if (a->shape && lshape_first(a->shape))
            box_join(&a->box, a->shape->box, &has);
        if (a->sub) {
            box_t sub{};
            const int32_t sub_status = plain ? (group_tree_box_plain(a->sub, &sub) ? -1 : 0)
                                             : group_tree_box(a->sub, &sub);
            if (sub_status == -1)
                continue;
            box_join(&a->box, sub, &has);
            status |= sub_status;
        }
        if (!plain && xform_rotation(&a->xform) == 4)
            status |= 1;
        if (!plain && (a->nx > 1 || a->ny > 1))
            status |= 2;
    }
    return status;
}

} // namespace

int32_t group_tree_box(arr_group_t* group, box_t* out) {
    *out = box_t{};
    if (!group || !arr_group_first(group))
        return -1;
    const int32_t status = fill_array_boxes(group, false);
    if (status == 1)
        group_rotated_box(group, out);
    else
        group_repeat_box(group, out);
    return status;
}

int32_t group_tree_box_plain(arr_group_t* group, box_t* out) {
    *out = box_t{};
    if (!group || !arr_group_first(group))
        return 1;
    fill_array_boxes(group, true);
    group_repeat_box(group, out);
    return 0;
}

void group_repeat_box(arr_group_t* group, box_t* out) {
    *out = box_t{};
    bool has = false;
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        box_t b{};
        if (arr_repeat_box(a, &b) == 0)
            box_join(out, b, &has);
    }
}

void group_rotated_box(arr_group_t* group, box_t* out) {
    *out = box_t{};
    bool has = false;
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        rect_t r{};
        (void)arr_full_extent(a, &r); // cannot fail: the array and the rectangle are given
        if (r.width < 1e-10 && r.height < 1e-10)
            continue;
        box_join(out,
                 box_t{r.centre.x - r.width / 2, r.centre.y - r.height / 2,
                       r.centre.x + r.width / 2, r.centre.y + r.height / 2},
                 &has);
    }
}

int32_t arr_repeat_box(arr_t* array, box_t* out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    if (!has_content(array))
        return 1;
    box_t b = array->box;
    const int32_t ax = array->nx > 1 ? array->nx - 1 : 0;
    const int32_t ay = array->ny > 1 ? array->ny - 1 : 0;
    if (array->step_x >= -1e-6)
        b.xmax += ax * array->step_x;
    else
        b.xmin += ax * array->step_x;
    if (array->step_y >= -1e-6)
        b.ymax += ay * array->step_y;
    else
        b.ymin += ay * array->step_y;
    (void)arr_box_transform(array, 0, 0, &b); // cannot fail: the array is given
    *out = b;
    return 0;
}

int32_t arr_full_extent(const arr_t* array, rect_t* out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    *out = rect_t{};
    out->code = ELEM_RECT;
    arr_t* a = const_cast<arr_t*>(array);
    box_t all{};
    bool has = false;
    const int32_t nx = array->nx > 1 ? array->nx : 1;
    const int32_t ny = array->ny > 1 ? array->ny : 1;
    // The untransformed parts once; every repeat carries them.
    box_t parts{};
    bool has_parts = false;
    if (array->sub) {
        for (arr_t* s = arr_group_first(array->sub); s; s = arr_next(s)) {
            rect_t r{};
            (void)arr_full_extent(s, &r); // cannot fail: the array and the rectangle are given
            if (r.width < 1e-10 && r.height < 1e-10)
                continue;
            box_t sub{r.centre.x - r.width / 2, r.centre.y - r.height / 2, r.centre.x + r.width / 2,
                      r.centre.y + r.height / 2};
            for (int32_t i = 0; i < nx; ++i)
                for (int32_t j = 0; j < ny; ++j) {
                    box_t b = sub;
                    (void)arr_box_transform(a, i, j, &b); // cannot fail: the array is given
                    box_join(&all, b, &has);
                }
        }
    }
    if (array->shape && lshape_first(array->shape)) {
        parts = array->shape->box;
        has_parts = true;
    }
    if (has_parts)
        for (int32_t i = 0; i < nx; ++i)
            for (int32_t j = 0; j < ny; ++j) {
                box_t b = parts;
                (void)arr_box_transform(a, i, j, &b); // cannot fail: the array is given
                box_join(&all, b, &has);
            }
    if (has) {
        out->centre = pt_t{(all.xmin + all.xmax) / 2, (all.ymin + all.ymax) / 2};
        out->width = all.xmax - all.xmin;
        out->height = all.ymax - all.ymin;
    }
    return 0;
}

int32_t arr_repeat_offset(const arr_t* array, int32_t i, int32_t j, pt_t* out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    const xform_t& t = array->xform;
    double dx = i * array->step_x;
    double dy = j * array->step_y;
    if (std::fabs(t.scale_x) >= 1e-6)
        dx *= t.scale_x;
    if (std::fabs(t.scale_y) >= 1e-6)
        dy *= t.scale_y;
    if (t.flags & XFORM_MIRROR_X)
        dx = -dx;
    if (t.flags & XFORM_MIRROR_Y)
        dy = -dy;
    const double a = xform_angle(&t);
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The pivot moves every repeat alike and the transform applies it already, so the offset
    // between repeats is the step carried through the linear part only.
    *out = pt_t{dx * c - dy * s, dx * s + dy * c};
    return 0;
}

int32_t arr_box_transform(arr_t* array, int32_t i, int32_t j, box_t* box) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    if (!box)
        box = &array->box;
    pt_t offset{};
    (void)arr_repeat_offset(array, i, j, &offset); // cannot fail: the array and out are given
    if (xform_is_identity(array->xform)) {
        box->xmin += offset.x;
        box->xmax += offset.x;
        box->ymin += offset.y;
        box->ymax += offset.y;
        return 0;
    }
    pt_t corners[4] = {{box->xmin, box->ymin},
                       {box->xmax, box->ymin},
                       {box->xmax, box->ymax},
                       {box->xmin, box->ymax}};
    bool has = false;
    box_t result{};
    for (pt_t& p : corners) {
        (void)xform_point(&p, &array->xform); // cannot fail: point and transform are set
        box_join(&result, box_t{p.x + offset.x, p.y + offset.y, p.x + offset.x, p.y + offset.y},
                 &has);
    }
    *box = result;
    return 0;
}
