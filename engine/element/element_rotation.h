#pragma once

// Turning and mirroring one element in place, whatever its kind: rotation about a centre and
// mirroring about a vertical or a horizontal line, in the millimetre and the fixed-point form.
// They never allocate and never fail; kinds without a rule are left unchanged.
//
// A rotation angle is brought into [-pi, pi) first; below 1e-6 in magnitude nothing changes.

#include "engine/element/kernel_base.h"
#include "engine/element/record_forms.h"

#include <cstdint>
#include <type_traits>

void geo_rotate(uint32_t flags, void* data, double cx, double cy, double angle);
// mode bit 1 mirrors about x = ax, bit 2 about y = ay; both reflect through (ax, ay).
void geo_mirror(uint32_t flags, void* data, double ax, double ay, int32_t mode);
void geo_mirror_x(uint32_t flags, void* data, double c); // x -> 2c - x
void geo_mirror_y(uint32_t flags, void* data, double c); // y -> 2c - y

// Fixed-point records (kinds 1, 2, 3, 5, 6, 7, 8, 13, 14; mirroring also moves a text).
void ielem_rotate(uint32_t flags, void* data, int32_t cx, int32_t cy, double angle);
void ielem_mirror_x(uint32_t flags, void* data, int32_t c);
void ielem_mirror_y(uint32_t flags, void* data, int32_t c);

// One turn of records in place: a rotation about (cx, cy) by `angle`, or a mirror about x = cx
// or y = cy; the rule says what the turn does to points, oriented shapes, paths and texts.
struct turn_rule_t;
struct turn_t {
    const turn_rule_t* rule;
    double cx;
    double cy;
    double angle;
};
struct iturn_t {
    const turn_rule_t* rule;
    int32_t cx;
    int32_t cy;
    double angle;
};

// The kinds' turns, the turn and iturn columns of the kinds' operation table (elem_kind_ops.h),
// for records that are not null. The turns both forms make alike are written once: both
// rectangle kinds share theirs; an arc's angles are found again from its turned points, its
// sense flips under a mirror. A real box turns two opposite corners without sorting them again;
// a real text turns its glyphs too, an integer text is only mirrored.
template <typename Form> struct form_turn {
    using op_type = std::conditional_t<std::is_same_v<Form, real_form>, turn_t, iturn_t>;
    static void point(void* data, const op_type& op);
    static void line(void* data, const op_type& op);
    static void arc(void* data, const op_type& op);
    static void circle(void* data, const op_type& op);
    static void rect(void* data, const op_type& op);
    static void parray(void* data, const op_type& op);
    static void mark(void* data, const op_type& op);
};
extern template struct form_turn<real_form>;
extern template struct form_turn<int_form>;

namespace kind_turn {
void box(void* data, const turn_t& op);
void text(void* data, const turn_t& op);
void path(void* data, const turn_t& op);
void ellarc(void* data, const turn_t& op);
} // namespace kind_turn

namespace kind_iturn {
void box(void* data, const iturn_t& op);
void text(void* data, const iturn_t& op);
} // namespace kind_iturn

// A frame at (x0, y0) turned by `angle`: points into it and back out of it.
struct frame_t {
    double x0;
    double y0;
    double angle;
};
void pt_frame_in(double x, double y, const frame_t* frame, pt_t* out);
void pt_frame_out(double x, double y, const frame_t* frame, pt_t* out);
void pt2_frame_in(double x1, double y1, double x2, double y2, const frame_t* frame, pt_t* out);
void pt2_frame_out(double x1, double y1, double x2, double y2, const frame_t* frame, pt_t* out);
