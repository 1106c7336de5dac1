#pragma once

// Axis-parallel boxes of elements in both forms, and the accumulators that build them.
//
// The box of an arc comes from its end points and the quadrant extremes of its circle that its
// sweep passes, without trigonometry. Statuses: 0 for every kind listed in elem_box.cpp; a
// failure inside an arc or group box is recorded (the last status) but not returned; kinds
// without a box give 0xF001 and the zero box; a missing (null) record of a kind with a box
// gives 0 and the zero box.

#include "engine/element/ielem_records.h"
#include "engine/element/record_forms.h"

// std::fmin and std::fmax as the boxes use them, without the library call that every side of
// every box would otherwise cost: the smaller (larger) value, the first one on a tie (which
// decides between +0 and -0 as the library does), the other value when one is NaN.
inline double box_min(double a, double b) {
    return b < a || a != a ? b : a;
}
inline double box_max(double a, double b) {
    return b > a || a != a ? b : a;
}

// Accumulates points into a box: the first point sets all four sides, later points widen them.
// With no point added the result is the zero box.
struct box_acc_t {
    box_t box;
    int32_t count;
};
void box_acc_start(box_acc_t* acc);
void box_acc_add(box_acc_t* acc, double x, double y);
void box_acc_add2(box_acc_t* acc, pt_t a, pt_t b);
// Widen only one axis; used after at least one point was added.
void box_acc_add_x(box_acc_t* acc, double x);
void box_acc_add_y(box_acc_t* acc, double y);
void box_acc_end(const box_acc_t* acc, box_t* out);

struct ibox_acc_t {
    ibox_t box;
    int32_t count;
};
void ibox_acc_start(ibox_acc_t* acc);
void ibox_acc_add(ibox_acc_t* acc, int32_t x, int32_t y);
void ibox_acc_add2(ibox_acc_t* acc, ipt_t a, ipt_t b);
void ibox_acc_add_x(ibox_acc_t* acc, int32_t x);
void ibox_acc_add_y(ibox_acc_t* acc, int32_t y);
void ibox_acc_end(const ibox_acc_t* acc, ibox_t* out);

[[nodiscard]] int32_t elem_box(uint32_t flags, const void* data, box_t* out);
[[nodiscard]] int32_t ielem_box(uint32_t flags, const void* data, ibox_t* out);

// The kinds' boxes, the box column of the kinds' operation table (elem_kind_ops.h): `out` comes
// cleared, `none` leaves it so (kind 4 has no geometry).
//
// The boxes both record forms find alike, written once for both: a point's, the points of a
// point array or list, a box record's own, and the union of a group's lines and arcs.
template <typename Form> struct form_box {
    using box_type = typename Form::box;
    static int32_t point(const void* data, box_type* out);
    static int32_t parray(const void* data, box_type* out);
    static int32_t plist(const void* data, box_type* out);
    static int32_t box(const void* data, box_type* out);
    static int32_t group(const void* data, box_type* out);
};
extern template struct form_box<real_form>;
extern template struct form_box<int_form>;

// The boxes each form finds its own way.
namespace kind_box {
int32_t none(const void* data, box_t* out);
int32_t line(const void* data, box_t* out);
int32_t arc(const void* data, box_t* out);
int32_t circle(const void* data, box_t* out);
int32_t rect(const void* data, box_t* out);
int32_t mark(const void* data, box_t* out);
int32_t text(const void* data, box_t* out);
int32_t path(const void* data, box_t* out);
int32_t ipath(const void* data, box_t* out);
} // namespace kind_box

namespace kind_ibox {
int32_t none(const void* data, ibox_t* out);
int32_t line(const void* data, ibox_t* out);
int32_t arc(const void* data, ibox_t* out);
int32_t circle(const void* data, ibox_t* out);
int32_t rect(const void* data, ibox_t* out);
int32_t mark(const void* data, ibox_t* out);
int32_t text(const void* data, ibox_t* out);
int32_t path(const void* data, ibox_t* out);
int32_t ipath(const void* data, ibox_t* out);
} // namespace kind_ibox

void line_extent(pt_t start, pt_t end, box_t* out);
// A direction other than +1/-1 gives 0xF001 and leaves `out` as it was.
[[nodiscard]] int32_t arc_box(arc_t arc, box_t* out);
[[nodiscard]] int32_t iarc_box(const iarc_t& arc, ibox_t* out);
void circle_extent(pt_t centre, double radius, box_t* out);
void rect_box(rect_t rect, box_t* out);
// As elem_box, except that a path gives the coarse box cached in its header.
[[nodiscard]] int32_t elem_box_cached(uint32_t flags, const void* data, box_t* out);
// The box of the corners turned once more by the angle about the origin (turn0) or about the
// rectangle's centre (turnc).
void rect_box_turn0(rect_t rect, box_t* out);
void rect_box_turnc(rect_t rect, box_t* out);
