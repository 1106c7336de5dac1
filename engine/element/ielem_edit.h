#pragma once

// Integer element records: building integer arcs, moving their ends (with an optional refit of
// arcs), moving and scaling whole integer elements, and the labelled point array of stored
// items with code 100. Coordinates are int32 millionths (ipt_geom.h).

#include "engine/element/ielem_records.h"

// The arc from start to end about the centre. A direction other than +1/-1 or an end on the
// centre gives 0xF001; the record then holds start, mid = start, end, centre, radius -1, the
// direction and angles 0. A closed arc's middle is the point opposite the start.
[[nodiscard]] int32_t iarc_make(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx,
                                int32_t cy, int32_t dir, iarc_t* out);
// The arc through three points; the middle point is stored as given and the angles are not
// normalised. On failure: start, mid, end, centre = start, radius -1, dir +1, angles 0.
[[nodiscard]] int32_t iarc_from_3pts(int32_t sx, int32_t sy, int32_t mx, int32_t my, int32_t ex,
                                     int32_t ey, iarc_t* out);

[[nodiscard]] int32_t iline_set_start(iline_t* line, int32_t x, int32_t y);
[[nodiscard]] int32_t iline_set_end(iline_t* line, int32_t x, int32_t y);
// Keep the centre; a new end on the other end makes a full circle.
[[nodiscard]] int32_t iarc_set_start(iarc_t* arc, int32_t x, int32_t y);
[[nodiscard]] int32_t iarc_set_end(iarc_t* arc, int32_t x, int32_t y);
// Keep the centre for a short remaining arc (below pi/16), otherwise pass through the old
// middle point.
[[nodiscard]] int32_t iarc_set_start_fit(iarc_t* arc, int32_t x, int32_t y);
[[nodiscard]] int32_t iarc_set_end_fit(iarc_t* arc, int32_t x, int32_t y);
// Dispatch by kind: points (start only), lines and arcs; other kinds are left alone.
[[nodiscard]] int32_t ielem_set_start(uint32_t flags, void* data, int32_t x, int32_t y);
[[nodiscard]] int32_t ielem_set_start_fit(uint32_t flags, void* data, int32_t x, int32_t y);
[[nodiscard]] int32_t ielem_set_end(uint32_t flags, void* data, int32_t x, int32_t y);
[[nodiscard]] int32_t ielem_set_end_fit(uint32_t flags, void* data, int32_t x, int32_t y);

// Adds an integer offset to every point, by kind (texts with their outline, integer and compact
// paths included). Always 0.
[[nodiscard]] int32_t ielem_move(elem_t* e, int32_t dx, int32_t dy);
// Multiplies coordinates and lengths by num / den (truncating, in 64 bits); num <= 0 or
// den <= 0 gives 0xF001.
[[nodiscard]] int32_t ielem_scale(uint32_t flags, void* data, int32_t num, int32_t den);

// The data of stored items with code 100: a point array (its first three fields are an
// iparray_t) with an anchor and two texts.
struct ipoints_t {
    int32_t code;
    int32_t count;
    ipt_t* pts;
    ipt_t anchor;
    char* text1;
    char* text2;
};

ipoints_t* ipoints_new();
void ipoints_init(ipoints_t* rec);
void ipoints_free(ipoints_t* rec);
// Own copies of the points and texts; points that cannot be copied leave count 0.
void ipoints_fill(int32_t code, int32_t count, const ipt_t* pts, int32_t x, int32_t y,
                  const char* text1, const char* text2, ipoints_t* rec);
// The box of the points in drawing units.
void ipoints_box(const ipoints_t* rec, box_t* out);

// The kinds' integer end setters, the iset_end column of the kinds' operation table
// (elem_kind_ops.h), plain or fitting: a point has a start only (the plain setter); a line's end
// is put there; an arc is rebuilt (ielem_set_start and the others).
namespace kind_iset_end {
int32_t point(void* data, bool at_end, bool fit, int32_t x, int32_t y);
int32_t line(void* data, bool at_end, bool fit, int32_t x, int32_t y);
int32_t arc(void* data, bool at_end, bool fit, int32_t x, int32_t y);
} // namespace kind_iset_end

// The kinds' integer scales, the iscale column of the kinds' operation table (elem_kind_ops.h):
// points scaled by num / den truncating toward zero, radii and rectangle sizes with them
// (ielem_scale); other kinds keep their records.
namespace kind_iscale {
void point(void* data, int32_t num, int32_t den);
void line(void* data, int32_t num, int32_t den);
void arc(void* data, int32_t num, int32_t den);
void circle(void* data, int32_t num, int32_t den);
void rect(void* data, int32_t num, int32_t den);
void parray(void* data, int32_t num, int32_t den);
void mark(void* data, int32_t num, int32_t den);
void box(void* data, int32_t num, int32_t den);
} // namespace kind_iscale

// The kinds' integer translations, the imove column of the kinds' operation table
// (elem_kind_ops.h).
namespace kind_imove {
int32_t point(void* data, int32_t dx, int32_t dy);
int32_t line(void* data, int32_t dx, int32_t dy);
int32_t arc(void* data, int32_t dx, int32_t dy);
int32_t circle(void* data, int32_t dx, int32_t dy);
int32_t rect(void* data, int32_t dx, int32_t dy);
int32_t parray(void* data, int32_t dx, int32_t dy);
int32_t mark(void* data, int32_t dx, int32_t dy);
int32_t box(void* data, int32_t dx, int32_t dy);
int32_t text(void* data, int32_t dx, int32_t dy);
int32_t path(void* data, int32_t dx, int32_t dy);
int32_t ipath(void* data, int32_t dx, int32_t dy);
} // namespace kind_imove
