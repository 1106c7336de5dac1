#include "engine/kernel/kern_kind_ops.h"

#include "engine/element/elem_kind_ops.h"
#include "engine/kernel/directions.h"
#include "engine/kernel/element_walk.h"
#include "engine/kernel/split.h"

namespace {

template <typename R, void (*F)(R, pt_t, double*, double*)>
void dirs(const void* data, pt_t p, double* back, double* fwd) {
    F(*static_cast<const R*>(data), p, back, fwd);
}

template <typename R, void (*F)(const R*, pt_t, double*)>
void tangent(const void* data, pt_t p, double* out) {
    F(static_cast<const R*>(data), p, out);
}

constexpr kern_kind_ops_t line_ops = [] {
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
    return r;
}();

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
    return r;
}();

// A circle's pieces are arcs.
constexpr kern_kind_ops_t circle_ops = [] {
    kern_kind_ops_t r{};
    r.point_from_start = kind_walk::from_end<circle_t, circle_point_from_start>;
    r.point_from_end = kind_walk::from_end<circle_t, circle_point_from_end>;
    r.point_after = kind_walk::from_point<circle_t, circle_point_after>;
    r.point_before = kind_walk::from_point<circle_t, circle_point_before>;
    r.piece_after = kind_walk::piece<circle_t, arc_t, circle_piece_after>;
    r.piece_before = kind_walk::piece<circle_t, arc_t, circle_piece_before>;
    r.split_at = kind_split::circle;
    r.part_between = kind_split::circle_part;
    r.with_ends = kind_split::circle_ends;
    r.dirs_at = dirs<circle_t, circle_dirs_at>;
    r.tangent_at = tangent<circle_t, circle_tangent_at>;
    return r;
}();

// Indexed by kind number; the kernel's columns concern lines, arcs and circles only.
constexpr const kern_kind_ops_t* kinds[] = {
    nullptr, nullptr, &line_ops, &arc_ops, nullptr, &circle_ops,
};

static_assert(sizeof(kinds) / sizeof(kinds[0]) == ELEM_CIRCLE + 1, "a row up to the circle");

} // namespace

const kern_kind_ops_t* kern_kind_ops(uint32_t flags) {
    return kind_row(kinds, flags);
}
