#include "engine/element/elem_kind_ops.h"

#include "engine/element/elem_area.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_nearest.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_scale.h"
#include "engine/element/element_length.h"
#include "engine/element/element_rotation.h"
#include "engine/element/extents.h"
#include "engine/element/form_ends.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/tight_box.h"

namespace {

using real_ends = form_ends<real_form>;
using int_ends = form_ends<int_form>;
using real_box = form_box<real_form>;
using int_box = form_box<int_form>;
using real_copy = form_copy<real_form>;
using int_copy = form_copy<int_form>;
using real_turn = form_turn<real_form>;
using int_turn = form_turn<int_form>;

constexpr elem_kind_ops_t point_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::point;
    r.set_end = kind_set_end::point;
    r.iset_end = kind_iset_end::point;
    r.extent = kind_extent::point;
    r.turn = real_turn::point;
    r.iturn = int_turn::point;
    r.closest = kind_closest::point;
    r.tight_box = kind_tight_box::point;
    r.box = real_box::point;
    r.ibox = int_box::point;
    r.move = kind_move::point;
    r.imove = kind_imove::point;
    r.ends = kind_ends::point;
    r.iends = kind_iends::point;
    r.scale_xy = kind_scale::point;
    r.copy = real_copy::point;
    r.icopy = int_copy::point;
    r.free = kind_free::flat;
    r.ifree = kind_free::flat;
    r.pair_rank = 1;
    r.mid = kind_mid::point;
    r.imid = kind_imid::point;
    return r;
}();

constexpr elem_kind_ops_t line_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::line;
    r.set_end = kind_set_end::line;
    r.iset_end = kind_iset_end::line;
    r.extent = kind_extent::line;
    r.on_tol = kind_on_tol::line;
    r.turn = real_turn::line;
    r.iturn = int_turn::line;
    r.nearest = kind_nearest::line;
    r.closest = kind_closest::line;
    r.area_add = kind_area::add_line;
    r.tight_box = kind_tight_box::line;
    r.leave_dir = kind_dir::leave_line;
    r.mid_dir = kind_dir::mid_line;
    r.end_ref = kind_end_ref::line;
    r.box = kind_box::line;
    r.ibox = kind_ibox::line;
    r.move = kind_move::line;
    r.imove = kind_imove::line;
    r.reverse = kind_reverse::line;
    r.ireverse = kind_ireverse::line;
    r.ends = real_ends::line;
    r.iends = int_ends::line;
    r.length = kind_length::line;
    r.scale_xy = kind_scale::line;
    r.copy = real_copy::line;
    r.icopy = int_copy::line;
    r.free = kind_free::flat;
    r.ifree = kind_free::flat;
    r.pair_rank = 2;
    r.mid = kind_mid::line;
    r.imid = kind_imid::line;
    r.ilength = kind_ilength::line;
    return r;
}();

constexpr elem_kind_ops_t arc_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::arc;
    r.set_end = kind_set_end::arc;
    r.iset_end = kind_iset_end::arc;
    r.extent = kind_extent::arc;
    r.on_tol = kind_on_tol::arc;
    r.turn = real_turn::arc;
    r.iturn = int_turn::arc;
    r.nearest = kind_nearest::arc;
    r.closest = kind_closest::arc;
    r.area_add = kind_area::add_arc;
    r.area = kind_area::arc;
    r.tight_box = kind_tight_box::arc;
    r.leave_dir = kind_dir::leave_arc;
    r.mid_dir = kind_dir::mid_arc;
    r.extreme = kind_extreme::arc;
    r.end_ref = kind_end_ref::arc;
    r.box = kind_box::arc;
    r.ibox = kind_ibox::arc;
    r.move = kind_move::arc;
    r.imove = kind_imove::arc;
    r.reverse = kind_reverse::arc;
    r.ireverse = kind_ireverse::arc;
    r.ends = real_ends::arc;
    r.iends = int_ends::arc;
    r.length = kind_length::arc;
    r.scale_xy = kind_scale::arc_xy;
    r.scale = kind_scale::arc;
    r.copy = real_copy::arc;
    r.icopy = int_copy::arc;
    r.free = kind_free::flat;
    r.ifree = kind_free::flat;
    r.pair_rank = 3;
    r.mid = kind_mid::arc;
    r.imid = kind_imid::arc;
    r.ilength = kind_ilength::arc;
    return r;
}();

// Kind 4 is not used; it has an empty box and nothing else.
constexpr elem_kind_ops_t unused_ops = [] {
    elem_kind_ops_t r{};
    r.box = kind_box::none;
    r.ibox = kind_ibox::none;
    return r;
}();

constexpr elem_kind_ops_t circle_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::circle;
    r.turn = real_turn::circle;
    r.iturn = int_turn::circle;
    r.nearest = kind_nearest::circle;
    r.closest = kind_closest::circle;
    r.area_add = kind_area::add_circle;
    r.area = kind_area::circle;
    r.tight_box = kind_tight_box::circle;
    r.extreme = kind_extreme::circle;
    r.box = kind_box::circle;
    r.ibox = kind_ibox::circle;
    r.move = kind_move::circle;
    r.imove = kind_imove::circle;
    r.reverse = kind_reverse::circle;
    r.ireverse = kind_ireverse::circle;
    r.ends = kind_ends::circle;
    r.iends = kind_iends::circle;
    r.length = kind_length::circle;
    r.scale_xy = kind_scale::circle;
    r.copy = real_copy::circle;
    r.icopy = int_copy::circle;
    r.free = kind_free::flat;
    r.ifree = kind_free::flat;
    r.pair_rank = 4;
    r.mid = kind_mid::circle;
    r.imid = kind_imid::circle;
    r.ilength = kind_ilength::circle;
    return r;
}();

// Kind 7 is a second rectangle with the same record, but without a length or a distance;
// copies keep the kind.
constexpr elem_kind_ops_t rect2_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::rect;
    r.turn = real_turn::rect;
    r.iturn = int_turn::rect;
    r.box = kind_box::rect;
    r.ibox = kind_ibox::rect;
    r.move = kind_move::rect;
    r.imove = kind_imove::rect;
    r.ends = real_ends::rect;
    r.iends = int_ends::rect;
    r.scale_xy = kind_scale::rect;
    r.copy = real_copy::rect2;
    r.icopy = int_copy::rect2;
    r.free = kind_free::flat;
    r.ifree = kind_free::flat;
    r.mid = kind_mid::rect;
    r.imid = kind_imid::rect;
    return r;
}();

constexpr elem_kind_ops_t rect_ops = [] {
    elem_kind_ops_t r = rect2_ops;
    r.area = kind_area::rect;
    r.copy = real_copy::rect;
    r.icopy = int_copy::rect;
    r.length = kind_length::rect;
    r.ilength = kind_ilength::rect;
    r.pair_rank = 5;
    return r;
}();

constexpr elem_kind_ops_t parray_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::parray;
    r.turn = real_turn::parray;
    r.iturn = int_turn::parray;
    r.area = kind_area::parray;
    r.box = real_box::parray;
    r.ibox = int_box::parray;
    r.move = kind_move::parray;
    r.imove = kind_imove::parray;
    r.reverse = kind_reverse::parray;
    r.ireverse = kind_ireverse::parray;
    r.ends = real_ends::parray;
    r.iends = int_ends::parray;
    r.scale_xy = kind_scale::parray;
    r.copy = real_copy::parray;
    r.icopy = int_copy::parray;
    r.free = kind_free::parray;
    r.ifree = kind_ifree::parray;
    return r;
}();

// A group is moved and turned through its own routines; its scale scales its members. Each form
// copies and releases its members as records of its own form.
constexpr elem_kind_ops_t group_ops = [] {
    elem_kind_ops_t r{};
    r.box = real_box::group;
    r.ibox = int_box::group;
    r.ends = real_ends::group<elem_ends>;
    r.iends = int_ends::group<ielem_ends>;
    r.scale_xy = kind_scale::group;
    r.copy = kind_copy::group;
    r.icopy = kind_icopy::group;
    r.free = kind_free::group;
    r.ifree = kind_ifree::group;
    return r;
}();

constexpr elem_kind_ops_t plist_ops = [] {
    elem_kind_ops_t r{};
    r.copy = real_copy::plist;
    r.icopy = int_copy::plist;
    r.box = real_box::plist;
    r.ibox = int_box::plist;
    r.free = kind_free::plist;
    r.ifree = kind_ifree::plist;
    return r;
}();

// The integer mark's position heads its record, as a point's does.
constexpr elem_kind_ops_t mark_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::mark;
    r.turn = real_turn::mark;
    r.iturn = int_turn::mark;
    r.box = kind_box::mark;
    r.ibox = kind_ibox::mark;
    r.move = kind_move::mark;
    r.imove = kind_imove::mark;
    r.ends = kind_ends::mark;
    r.iends = kind_iends::point;
    r.scale_xy = kind_scale::mark;
    r.copy = real_copy::mark;
    r.icopy = int_copy::mark;
    r.free = kind_free::mark;
    r.ifree = kind_ifree::mark;
    return r;
}();

constexpr elem_kind_ops_t box_ops = [] {
    elem_kind_ops_t r{};
    r.iscale = kind_iscale::box;
    r.turn = kind_turn::box;
    r.iturn = kind_iturn::box;
    r.box = real_box::box;
    r.ibox = int_box::box;
    r.move = kind_move::box;
    r.imove = kind_imove::box;
    r.ends = kind_ends::box;
    r.iends = kind_iends::box;
    r.scale_xy = kind_scale::box;
    r.copy = kind_copy::box;
    r.icopy = kind_icopy::box;
    r.free = kind_free::flat;
    r.ifree = kind_free::flat;
    r.mid = kind_mid::box;
    r.imid = kind_imid::box;
    return r;
}();

constexpr elem_kind_ops_t text_ops = [] {
    elem_kind_ops_t r{};
    r.turn = kind_turn::text;
    r.iturn = kind_iturn::text;
    r.box = kind_box::text;
    r.ibox = kind_ibox::text;
    r.move = kind_move::text;
    r.imove = kind_imove::text;
    r.ends = kind_ends::text;
    r.iends = kind_iends::text;
    r.scale = kind_scale::text;
    r.copy = kind_copy::text;
    r.icopy = kind_icopy::text;
    r.free = kind_free::text;
    r.ifree = kind_ifree::text;
    return r;
}();

constexpr elem_kind_ops_t path_ops = [] {
    elem_kind_ops_t r{};
    r.set_end = kind_set_end::path;
    r.turn = kind_turn::path;
    r.closest = kind_closest::path;
    r.area_add = kind_area::add_path;
    r.area = kind_area::path;
    r.leave_dir = kind_dir::leave_path;
    r.extreme = kind_extreme::path;
    r.box = kind_box::path;
    r.ibox = kind_ibox::path;
    r.move = kind_move::path;
    r.imove = kind_imove::path;
    r.reverse = kind_reverse::path;
    r.ireverse = kind_ireverse::path;
    r.ends = kind_ends::path;
    r.iends = kind_iends::path;
    r.length = kind_length::path;
    r.scale_xy = kind_scale::path;
    r.copy = kind_copy::path;
    r.icopy = kind_icopy::path;
    r.free = kind_free::path;
    r.ifree = kind_ifree::path;
    r.mid = kind_mid::path;
    return r;
}();

// Only the real form knows the elliptic arc (ends, scale, copy, release); its box, moves and
// turns are its own routines'.
constexpr elem_kind_ops_t ellarc_ops = [] {
    elem_kind_ops_t r{};
    r.turn = kind_turn::ellarc;
    r.ends = kind_ends::ellarc;
    r.scale_xy = kind_scale::ellarc;
    r.copy = kind_copy::ellarc;
    r.free = kind_free::flat;
    return r;
}();

// The compact path is one record in both forms: both copy and release it as itself, its box
// decodes it, only the integer move shifts it and only the integer form finds its ends.
constexpr elem_kind_ops_t ipath_ops = [] {
    elem_kind_ops_t r{};
    r.box = kind_box::ipath;
    r.ibox = kind_ibox::ipath;
    r.imove = kind_imove::ipath;
    r.iends = kind_iends::ipath;
    r.copy = kind_copy::ipath;
    r.icopy = kind_copy::ipath;
    r.free = kind_free::ipath;
    r.ifree = kind_free::ipath;
    return r;
}();

// The point chains (kinds 9 and 12) are read only by the transform: their rows are empty.
constexpr elem_kind_ops_t no_ops{};

// Indexed by kind number.
constexpr const elem_kind_ops_t* kinds[] = {
    nullptr,     // 0: the empty element
    &point_ops,  // 1
    &line_ops,   // 2
    &arc_ops,    // 3
    &unused_ops, // 4
    &circle_ops, // 5
    &rect_ops,   // 6
    &rect2_ops,  // 7
    &parray_ops, // 8
    &no_ops,     // 9: point chain
    &group_ops,  // 10
    &plist_ops,  // 11
    &no_ops,     // 12: point chain
    &mark_ops,   // 13
    &box_ops,    // 14
    &text_ops,   // 15
    &path_ops,   // 16
    &ellarc_ops, // 17
    &ipath_ops,  // 18
};

static_assert(sizeof(kinds) / sizeof(kinds[0]) == ELEM_IPATH + 1, "one row for every kind number");

} // namespace

const elem_kind_ops_t* elem_kind_ops(uint32_t flags) {
    return kind_row(kinds, flags);
}

int32_t elem_pair_rank(uint32_t flags) {
    const elem_kind_ops_t* ops = kind_row(kinds, flags);
    return ops ? ops->pair_rank : 0;
}
