#pragma once

// Recognising a circle drawn as a chain of lines and arcs: a set collects elements one by one
// and decides whether, within a tolerance, they form one circle; either as a chain in the order
// they were added, or with their ends matched regardless of order and direction. Beside it:
// recognisers of single elements, the two half arcs of a circle, replacing a loop that forms a
// circle by one closed arc, and four points as an axis-parallel rectangle.
//
// The circle found is one record of the calling thread's (direction code 3) shared by all its
// calls, valid until its next successful result; fits run on several threads at once.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

struct cfnode_t;

struct cfend_t {
    pt_t p;
    cfnode_t* node;
    cfend_t* partner; // the end joined to this one, null when none
};

struct cfnode_t {
    elem_t elem;     // own deep copy
    cfend_t ends[2]; // start, end
    void* user;
    cfnode_t* next;
    cfnode_t* prev;
};

struct circfit_t {
    int32_t mode;  // 0 lines and circles only, 1 arcs and circles only, else any
    int32_t valid; // cleared by an element of a forbidden kind
    int32_t skip_arc_points;
    int32_t skip_arc_centre;
    int32_t skip_arc_radius;
    double join_tol; // ends within this (plus 1e-6) are joined in linked mode
    double tol;      // recognition tolerance in mm
    box_t box;
    cfend_t* cursor;
    cfend_t* loop_start;
    int32_t count;
    cfnode_t* head;
    cfnode_t* tail;
};

// Options of a recognition: mode 2, three zero words, tolerance 0.003.
struct circfit_opts_t {
    int32_t mode;
    int32_t words[3];
    double tol;
};

[[nodiscard]] int32_t circfit_new(circfit_t** holder);
// The kinds a set takes in: lines, arcs and circles; circfit_add passes over any other.
bool circfit_takes_kind(uint32_t flags);
// `box` joined with the element's box as a set joins its elements' boxes: the first element's
// (`count` 0, the elements taken in before it) as it is, a later one's joined to it.
void circfit_join_box(box_t* box, int32_t count, uint32_t flags, const void* data);
// False when no circle within `tol` has elements whose boxes join into `box`: a set of two or
// more elements is refused so before its fit (a circle's chain is as wide as it is high), so a
// caller may refuse such elements without copying them into a set.
bool circfit_box_may_fit(const box_t& box, double tol);
[[nodiscard]] int32_t circfit_init(circfit_t* set);
[[nodiscard]] int32_t circfit_add(circfit_t* set, uint32_t flags, const void* data, void* user);
// A record in 1e-4 mm units.
[[nodiscard]] int32_t circfit_add_fixed(circfit_t* set, uint32_t kind, const void* record);
// *out = the circle, or null when the elements do not form one (status 0).
[[nodiscard]] int32_t circfit_result(circfit_t* set, circle_t** out);
[[nodiscard]] int32_t circfit_result_linked(circfit_t* set, circle_t** out);
[[nodiscard]] int32_t circfit_clear(circfit_t* set);
[[nodiscard]] int32_t circfit_free(circfit_t* set);
void circfit_opts_init(circfit_opts_t* opts);

// The circle as two temporary half arcs from (cx + r, cy), in the circle's direction.
void circle_halves(const circle_t* circle, elem_t* first, elem_t* second);
[[nodiscard]] int32_t circle_halves_static(const circle_t* circle, elem_t** first, elem_t** second);
// A loop whose elements form a circle becomes one closed arc in the loop's orientation.
// A failing step (no memory for the fit or the arc) is passed on.
[[nodiscard]] int32_t loop_to_circle(loop_t* loop);
int elem_is_circular(const elem_t* elem);
// A circle in a record of the calling thread's: a copy of a circle or the circle of a closed
// arc; null for anything else.
circle_t* elem_as_circle(const elem_t* elem);
// found = 1 with the centre and size when the points are the corners of an axis-parallel box.
[[nodiscard]] int32_t rect_from_4pts(const pt_t pts[4], int32_t* found, pt_t* centre,
                                     double size[2]);
