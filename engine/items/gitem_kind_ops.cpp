#include "engine/items/gitem_kind_ops.h"

#include "engine/element/coarse_box.h"
#include "engine/element/etext.h"
#include "engine/element/path.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_outline.h"
#include "engine/items/gitem_view.h"
#include "engine/items/kitem.h"

#include <array>

namespace {

// A kind's coarse code routine over an untyped record.
template <typename Rec, int32_t (*Coarse)(const Rec*, uint8_t*)>
int32_t coarse_of(const void* real, uint8_t out[4]) {
    return Coarse(static_cast<const Rec*>(real), out);
}

// A kind held in both forms: its real view, integer view, both conversions and coarse code.
constexpr gitem_kind_ops_t both_forms(uint32_t item_kind, uint32_t kind,
                                      void* (*int_view)(const void*),
                                      void* (*real_view)(const void*),
                                      int32_t (*coarse)(const void*, uint8_t*)) {
    gitem_kind_ops_t r{};
    r.item_kind = item_kind;
    r.view_kind = kind;
    r.int_flags = elem_int_kind(kind);
    r.holds = kind;
    r.form = GITEM_FORM_BIT;
    r.int_view = int_view;
    r.real_view = real_view;
    r.coarse = coarse;
    return r;
}

constexpr gitem_kind_ops_t point_ops =
    both_forms(GI_POINT, ELEM_POINT, item_int_view::point, item_real_view::point,
               coarse_of<pt_t, point_coarse>);

constexpr gitem_kind_ops_t line_ops = both_forms(
    GI_LINE, ELEM_LINE, item_int_view::line, item_real_view::line, coarse_of<line_t, line_coarse>);

constexpr gitem_kind_ops_t arc_ops = [] {
    gitem_kind_ops_t r = both_forms(GI_ARC, ELEM_ARC, item_int_view::arc, item_real_view::arc,
                                    coarse_of<arc_t, arc_coarse>);
    r.orientation = item_orientation::arc;
    r.closed = item_closed::arc;
    return r;
}();

constexpr gitem_kind_ops_t circle_ops = [] {
    gitem_kind_ops_t r = both_forms(GI_CIRCLE, ELEM_CIRCLE, item_int_view::circle,
                                    item_real_view::circle, coarse_of<circle_t, circle_coarse>);
    r.orientation = item_orientation::circle;
    r.closed = item_closed::always;
    return r;
}();

constexpr gitem_kind_ops_t rect_ops = [] {
    gitem_kind_ops_t r = both_forms(GI_RECT, ELEM_RECT, item_int_view::rect, item_real_view::rect,
                                    coarse_of<rect_t, rect_coarse>);
    r.closed = item_closed::always;
    return r;
}();

constexpr gitem_kind_ops_t text_ops =
    both_forms(GI_TEXT, ELEM_TEXT, item_int_view::text, item_real_view::text,
               coarse_of<etext_t, etext_coarse>);

constexpr gitem_kind_ops_t parray_ops =
    both_forms(GI_PARRAY, ELEM_PARRAY, item_int_view::parray, item_real_view::parray,
               coarse_of<parray_t, parray_coarse>);

constexpr gitem_kind_ops_t path_ops = [] {
    gitem_kind_ops_t r = both_forms(GI_PATH, ELEM_PATH, item_int_view::path, item_real_view::path,
                                    coarse_of<epath_t, epath_coarse>);
    r.orientation = item_orientation::path;
    return r;
}();

// A kind held in one form only: its views' kinds and how its record is held.
constexpr gitem_kind_ops_t one_form(uint32_t item_kind, uint32_t view_kind, uint32_t int_flags,
                                    int32_t form) {
    gitem_kind_ops_t r{};
    r.item_kind = item_kind;
    r.view_kind = view_kind;
    r.int_flags = int_flags;
    r.form = form;
    return r;
}

// The compact path is one record for both forms: its integer view is itself, its real view
// decodes it; it is stored and moved by routines of its own.
constexpr gitem_kind_ops_t ipath_ops = [] {
    gitem_kind_ops_t r = one_form(GI_IPATH, ELEM_PATH, ELEM_IPATH, GITEM_FORM_OWN);
    r.holds = ELEM_IPATH;
    r.real_view = item_real_view::ipath;
    r.orientation = item_orientation::ipath;
    return r;
}();

// The kernel records: a labelled point array is its own integer point array, a labelled point
// starts with its real point.
constexpr gitem_kind_ops_t ipoints_ops = [] {
    gitem_kind_ops_t r =
        one_form(GI_IPOINTS, ELEM_PARRAY, elem_int_kind(ELEM_PARRAY), GITEM_FORM_OWN);
    r.real_view = item_real_view::ipoints;
    r.free = kitem_ops::free_points;
    r.copy = kitem_copy_points;
    r.box = kitem_ops::box_points;
    return r;
}();

constexpr gitem_kind_ops_t npoint_ops = [] {
    gitem_kind_ops_t r =
        one_form(GI_NPOINT, ELEM_POINT, elem_int_kind(ELEM_POINT), GITEM_FORM_REAL);
    r.int_view = item_int_view::point;
    r.move = kitem_ops::move_npoint;
    r.free = kitem_ops::free_npoint;
    r.copy = kitem_copy_npoint;
    r.box = kitem_ops::box_npoint;
    return r;
}();

// A dimension has a real view only (the path through its pieces).
constexpr gitem_kind_ops_t dim_ops = [] {
    gitem_kind_ops_t r = one_form(GI_DIM, ELEM_PATH, 0, GITEM_FORM_OWN);
    r.real_view = item_real_view::dim;
    r.move = kitem_ops::move_dim;
    r.free = kitem_ops::free_dim;
    r.copy = kitem_copy_dim;
    r.box = kitem_ops::box_dim;
    return r;
}();

constexpr const gitem_kind_ops_t* all_rows[] = {
    &point_ops,  &line_ops, &arc_ops,   &circle_ops,  &rect_ops,   &text_ops,
    &parray_ops, &path_ops, &ipath_ops, &ipoints_ops, &npoint_ops, &dim_ops,
};

// Indexed by item kind, and by element kind for the kind that stores it.
constexpr auto by_item = [] {
    std::array<const gitem_kind_ops_t*, GI_DIM + 1> rows{};
    for (const gitem_kind_ops_t* row : all_rows)
        rows[row->item_kind] = row;
    return rows;
}();

constexpr auto by_elem = [] {
    std::array<uint32_t, ELEM_IPATH + 1> kinds{};
    for (const gitem_kind_ops_t* row : all_rows)
        if (row->holds != 0)
            kinds[row->holds] = row->item_kind;
    return kinds;
}();

} // namespace

const gitem_kind_ops_t* gitem_kind_ops(uint32_t item_kind) {
    return item_kind < by_item.size() ? by_item[item_kind] : nullptr;
}

uint32_t gitem_kind_of_elem(uint32_t flags) {
    const uint32_t kind = elem_kind(flags);
    return kind < by_elem.size() ? by_elem[kind] : 0;
}
