/*
 * Gathers the kernel's per-kind routines into constant rows of function pointers and finds the row
 * for an element's kind word. Small templates wrap each typed routine in a function that takes an
 * untyped record pointer, so that routines for different records fit one column. Each row is built
 * at compile time from an all-null row, and only the operations its kind has are filled in. An
 * entry point such as geo_extend asks for the row, tests both the row and the column for null, and
 * calls through it. The tables are constant, so lookups need no set-up and share no changing
 * state.
 */
#include "engine/kernel/kern_kind_ops.h"

#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/record_forms.h"
#include "engine/kernel/aperture_box.h"
#include "engine/kernel/apt_outlines.h"
#include "engine/kernel/centroids.h"
#include "engine/kernel/directions.h"
#include "engine/kernel/elem_pool.h"
#include "engine/kernel/elem_signature.h"
#include "engine/kernel/elem_transform.h"
#include "engine/kernel/element_offset.h"
#include "engine/kernel/element_walk.h"
#include "engine/kernel/grid_snap.h"
#include "engine/kernel/length_change.h"
#include "engine/kernel/length_change_fixed.h"
#include "engine/kernel/placement.h"
#include "engine/kernel/point_at_length.h"
#include "engine/kernel/ring_square_outlines.h"
#include "engine/kernel/side_tests.h"
#include "engine/kernel/split.h"

namespace {

// The routine is a template argument, so each use becomes a plain function whose address fits the
// column. The compiler checks that F takes an R, but the cast from void* is unchecked: a row filed
// under the wrong kind would read one record as another.
template <typename R, void (*F)(R, pt_t, double*, double*)>
void dirs(const void* data, pt_t p, double* back, double* fwd) {
    // These routines take the record by value, hence the dereference; the other wrappers pass the
    // pointer on.
    F(*static_cast<const R*>(data), p, back, fwd);
}

template <typename R, void (*F)(const R*, pt_t, double*)>
void tangent(const void* data, pt_t p, double* out) {
    F(static_cast<const R*>(data), p, out);
}

// A is the type of the amount: double for the real records, int32_t for the integer twins. One
// wrapper can therefore fill both extend and iextend, and R and A must be changed together.
template <typename R, typename A, int32_t (*F)(R*, int32_t, int32_t, A)>
int32_t extend(void* data, int32_t end, int32_t mode, A amount) {
    return F(static_cast<R*>(data), end, mode, amount);
}

// Folds two routines into one column. FromStart keeps the start and moves the end, FromEnd does
// the reverse, so swapping the two arguments still compiles but moves the wrong end.
template <typename R, typename L, void (*FromStart)(R*, L), void (*FromEnd)(R*, L)>
void set_length(void* data, bool from_end, L length) {
    (from_end ? FromEnd : FromStart)(static_cast<R*>(data), length);
}

template <typename R, void (*F)(const R*, pt_t, int32_t*)>
void side(const void* data, pt_t p, int32_t* out) {
    F(static_cast<const R*>(data), p, out);
}

template <typename R, void (*F)(epool_t*, int32_t, double, const R*, elem_t**)>
void offset(epool_t* pool, int32_t side, double distance, const void* data, elem_t** out) {
    F(pool, side, distance, static_cast<const R*>(data), out);
}

template <typename R, int32_t (*F)(const R*, const apt_t*, box_t*)>
int32_t box_apt(const void* data, const apt_t* apt, box_t* out) {
    return F(static_cast<const R*>(data), apt, out);
}

// path_box_apt wants an element instead of a bare record, so one is put together for the call with
// the plain path kind; marks from the caller's kind word do not reach it. The const_cast is there
// because elem_t holds a non-const pointer.
int32_t path_box(const void* data, const apt_t* apt, box_t* out) {
    return path_box_apt(elem_t{ELEM_PATH, const_cast<void*>(data)}, apt, out);
}

template <typename R, int32_t (*F)(const R*, double, int32_t*, elem_t**)>
int32_t square_outline(const void* data, double w, int32_t* count, elem_t** out) {
    return F(static_cast<const R*>(data), w, count, out);
}

// The columns of the kinds the Gerber data draws and flashes with apertures: the pool's copy,
// the signature, the widened box, the aperture outline's parts and, but for circles, the square
// pen's outline.
struct drawn_t {
    // Rows fill this struct by position. The five signatures all differ, so a routine put in the
    // wrong place does not compile, but a nullptr fits anywhere and has to be placed with care.
    elem_t* (*pool_copy)(epool_t*, const elem_t*);
    void (*signature)(const void*, elem_sig_t*);
    int32_t (*box_apt)(const void*, const apt_t*, box_t*);
    void (*apt_parts)(const void*, const apt_t*, apt_parts_t*);
    int32_t (*square_outline)(const void*, double, int32_t*, elem_t**);
};

// Writes all five columns, nulls included, so anything a row had in them before the call is lost.
// Set a differing entry after it.
constexpr void set_drawn(kern_kind_ops_t* r, const drawn_t& d) {
    r->pool_copy = d.pool_copy;
    r->signature = d.signature;
    r->box_apt = d.box_apt;
    r->apt_parts = d.apt_parts;
    r->square_outline = d.square_outline;
}

// A circle's record seen as the full-turn arc that starts on its +x side.
const void* closed_arc(const void* circle) {
    // The element only lives for this call and serves to hand the record to the conversion. Both
    // callers use the returned arc at once and keep no pointer to it.
    elem_t e{ELEM_CIRCLE, const_cast<void*>(circle)};
    return elem_tmp_circle_as_arc(&e)->data;
}

// arc_side reads an arc_t, and a circle_t must not simply be cast to one. The conversion has to
// come first, which is why the circle does not use the side template.
void circle_side(const void* data, pt_t p, int32_t* out) {
    arc_side(static_cast<const arc_t*>(closed_arc(data)), p, out);
}

// The result comes from the arc routine, so what it makes of the circle is decided by
// arc_offset_in working on a full-turn arc.
void circle_offset(epool_t* pool, int32_t side, double distance, const void* data, elem_t** out) {
    arc_offset_in(pool, side, distance, static_cast<const arc_t*>(closed_arc(data)), out);
}

constexpr kern_kind_ops_t line_ops = [] {
    // The empty braces set every column to null. Without them the columns a row leaves out would
    // be uninitialised, and a constant row could not be built.
    kern_kind_ops_t r{};
    r.point_from_start = kind_walk::from_end<line_t, line_point_from_start>;
    r.point_from_end = kind_walk::from_end<line_t, line_point_from_end>;
    r.point_after = kind_walk::from_point<line_t, line_point_after>;
    r.point_before = kind_walk::from_point<line_t, line_point_before>;
    r.piece_after = kind_walk::piece<line_t, line_t, line_piece_after>;
    r.piece_before = kind_walk::piece<line_t, line_t, line_piece_before>;
    r.split_at = kind_split::line;
    r.part_between = kind_split::line_part;
    r.with_ends = kind_split::line_ends;
    r.dirs_at = dirs<line_t, line_dirs_at>;
    r.tangent_at = tangent<line_t, line_tangent_at>;
    r.placement = kind_placement::line;
    r.iplacement = kind_placement::iline;
    r.transform = kind_transform::line;
    r.snap = kind_snap::line;
    r.point_at_len = kind_point_at_len::line;
    r.extend = extend<line_t, double, line_extend>;
    // The integer columns name iline_t and int32_t, while the rest of the row works on line_t.
    // Passing a real record through iextend or iset_length would read doubles as integers.
    r.iextend = extend<iline_t, int32_t, iline_extend>;
    r.set_length = set_length<line_t, double, line_set_length, line_set_length_from_end>;
    r.iset_length = set_length<iline_t, int32_t, iline_set_length, iline_set_length_from_end>;
    r.side = side<line_t, line_side>;
    r.offset = offset<line_t, line_offset_in>;
    set_drawn(&r, {epool_line_elem, kind_signature::line, box_apt<line_t, line_box_apt>,
                   kind_apt_parts::line, square_outline<line_t, line_square_outline>});
    r.owalk = kind_owalk::line;
    return r;
}();

// Fills the same columns as the line's row, each with the arc's routine. A column added for one of
// the two usually needs an entry here as well, since a missing one is a silent null.
constexpr kern_kind_ops_t arc_ops = [] {
    kern_kind_ops_t r{};
    r.point_from_start = kind_walk::from_end<arc_t, arc_point_from_start>;
    r.point_from_end = kind_walk::from_end<arc_t, arc_point_from_end>;
    r.point_after = kind_walk::from_point<arc_t, arc_point_after>;
    r.point_before = kind_walk::from_point<arc_t, arc_point_before>;
    r.piece_after = kind_walk::piece<arc_t, arc_t, arc_piece_after>;
    r.piece_before = kind_walk::piece<arc_t, arc_t, arc_piece_before>;
    r.split_at = kind_split::arc;
    r.part_between = kind_split::arc_part;
    r.with_ends = kind_split::arc_ends;
    r.dirs_at = dirs<arc_t, arc_dirs_at>;
    r.tangent_at = tangent<arc_t, arc_tangent_at>;
    r.placement = kind_placement::arc;
    r.iplacement = kind_placement::iarc;
    r.transform = kind_transform::arc;
    r.snap = kind_snap::arc;
    r.point_at_len = kind_point_at_len::arc;
    r.extend = extend<arc_t, double, arc_extend>;
    r.iextend = extend<iarc_t, int32_t, iarc_extend>;
    r.set_length = set_length<arc_t, double, arc_set_length, arc_set_length_from_end>;
    r.iset_length = set_length<iarc_t, int32_t, iarc_set_length, iarc_set_length_from_end>;
    r.side = side<arc_t, arc_side>;
    r.offset = offset<arc_t, arc_offset_in>;
    set_drawn(&r, {epool_arc_elem, kind_signature::arc, box_apt<arc_t, arc_box_apt>,
                   kind_apt_parts::arc, square_outline<arc_t, arc_square_outline>});
    r.owalk = kind_owalk::arc;
    return r;
}();

// A circle's pieces are arcs; its length is not changed.
constexpr kern_kind_ops_t circle_ops = [] {
    kern_kind_ops_t r{};
    r.point_from_start = kind_walk::from_end<circle_t, circle_point_from_start>;
    r.point_from_end = kind_walk::from_end<circle_t, circle_point_from_end>;
    r.point_after = kind_walk::from_point<circle_t, circle_point_after>;
    r.point_before = kind_walk::from_point<circle_t, circle_point_before>;
    // The second type is the record of the piece made. Here it is arc_t, while lines and arcs give
    // pieces of their own type.
    r.piece_after = kind_walk::piece<circle_t, arc_t, circle_piece_after>;
    r.piece_before = kind_walk::piece<circle_t, arc_t, circle_piece_before>;
    r.split_at = kind_split::circle;
    r.part_between = kind_split::circle_part;
    r.with_ends = kind_split::circle_ends;
    r.dirs_at = dirs<circle_t, circle_dirs_at>;
    r.tangent_at = tangent<circle_t, circle_tangent_at>;
    r.placement = kind_placement::circle<real_form>;
    r.iplacement = kind_placement::circle<int_form>;
    r.transform = kind_transform::circle;
    r.snap = kind_snap::circle;
    r.side = circle_side;
    r.offset = circle_offset;
    // The extend and set_length columns, real and integer, are left null in this row, so
    // geo_extend on a circle returns 0 and leaves it unchanged. The nullptr at the end is the
    // square pen's outline.
    set_drawn(&r, {epool_circle_elem, kind_signature::circle, box_apt<circle_t, circle_box_apt>,
                   kind_apt_parts::circle, nullptr});
    r.owalk = kind_owalk::circle;
    return r;
}();

// The kinds the kernel places and transforms; a null transform leaves the kind as it is.
template <typename Place, typename IPlace>
constexpr kern_kind_ops_t placed(Place place, IPlace iplace,
                                 void (*transform)(void*, const xform_t*)) {
    // The parameter types of place and iplace are deduced, so a mismatch with the column shows up
    // at these assignments.
    kern_kind_ops_t r{};
    r.placement = place;
    r.iplacement = iplace;
    r.transform = transform;
    return r;
}

// The kinds the kernel only transforms.
constexpr kern_kind_ops_t transformed(void (*transform)(void*, const xform_t*)) {
    kern_kind_ops_t r{};
    r.transform = transform;
    return r;
}

// Points, rectangles and paths are snapped to a grid as well.
constexpr kern_kind_ops_t snapped(kern_kind_ops_t row, void (*snap)(void*, int32_t, bool)) {
    // The row comes in by value and the changed copy is returned, so these helpers can be nested
    // while constants are being built.
    row.snap = snap;
    return row;
}

// What the kinds beyond lines, arcs and circles add to their rows.
constexpr kern_kind_ops_t with_signature(kern_kind_ops_t row,
                                         void (*signature)(const void*, elem_sig_t*)) {
    row.signature = signature;
    return row;
}

constexpr kern_kind_ops_t point_ops = [] {
    kern_kind_ops_t r = snapped(placed(kind_placement::point<real_form>,
                                       kind_placement::point<int_form>, kind_transform::point),
                                kind_snap::point);
    // Added after the nested helpers because set_drawn works through a pointer on a named row, not
    // on a returned copy.
    set_drawn(&r, {epool_point_elem, kind_signature::point, box_apt<pt_t, pt_box_apt>,
                   kind_apt_parts::point, square_outline<pt_t, pt_square_outline>});
    return r;
}();
constexpr kern_kind_ops_t rect_ops = [] {
    kern_kind_ops_t r = snapped(placed(kind_placement::rect<real_form>,
                                       kind_placement::rect<int_form>, kind_transform::rect),
                                kind_snap::rect);
    // Set singly instead of through set_drawn, since the pool copy, the widened box and the square
    // outline stay null for rectangles.
    r.signature = kind_signature::rect;
    r.apt_parts = kind_apt_parts::rect;
    return r;
}();
// The second rectangle kind is placed like the first but never transformed nor snapped.
constexpr kern_kind_ops_t rect2_ops =
    with_signature(placed(kind_placement::rect<real_form>, kind_placement::rect<int_form>, nullptr),
                   kind_signature::rect);
constexpr kern_kind_ops_t mark_ops = with_signature(
    placed(kind_placement::mark<real_form>, kind_placement::mark<int_form>, kind_transform::mark),
    kind_signature::mark);
constexpr kern_kind_ops_t box_ops = with_signature(
    placed(kind_placement::box, kind_placement::ibox, kind_transform::box), kind_signature::box);
// From here to the text kind the rows hold a transform and nothing else; every other operation
// looked up for them finds null.
constexpr kern_kind_ops_t parray_ops = transformed(kind_transform::parray);
constexpr kern_kind_ops_t pchain_ops = transformed(kind_transform::pchain);
constexpr kern_kind_ops_t group_ops = transformed(kind_transform::group);
constexpr kern_kind_ops_t plist_ops = transformed(kind_transform::plist);
constexpr kern_kind_ops_t pchain2_ops = transformed(kind_transform::pchain2);
constexpr kern_kind_ops_t text_ops = transformed(kind_transform::text);
constexpr kern_kind_ops_t path_ops = [] {
    kern_kind_ops_t r = snapped(transformed(kind_transform::path), kind_snap::path);
    // Uses path_box instead of the box_apt template because the path's routine takes an element.
    r.box_apt = path_box;
    return r;
}();
// The integer path is boxed through its real form.
constexpr kern_kind_ops_t ipath_ops = [] {
    kern_kind_ops_t r{};
    // The integer path has a kind number and row of its own, so this column receives an ipath_t
    // here, unlike the other rows, where it takes the real record.
    r.box_apt = box_apt<ipath_t, ipath_box_apt>;
    return r;
}();

// Indexed by kind number.
constexpr const kern_kind_ops_t* kinds[] = {
    nullptr,    &point_ops,  &line_ops,   &arc_ops,   nullptr,    &circle_ops,  &rect_ops,
    &rect2_ops, &parray_ops, &pchain_ops, &group_ops, &plist_ops, &pchain2_ops, &mark_ops,
    &box_ops,   &text_ops,   &path_ops,   nullptr,    &ipath_ops,
};

// Catches a missing or surplus row, not a swapped pair. The list has 19 entries, 0 to 18, so
// ELEM_IPATH must be 18. A new kind goes in at its own number, and gaps are held by nullptr, as at
// 0, 4 and 17.
static_assert(sizeof(kinds) / sizeof(kinds[0]) == ELEM_IPATH + 1, "a row up to the integer path");

} // namespace

// The result can be null and so can any column in it, so test both before calling. The row points
// to constant data and is never freed.
const kern_kind_ops_t* kern_kind_ops(uint32_t flags) {
    return kind_row(kinds, flags);
}
