#pragma once

// Moving the start or end point of an element in place, and translating whole elements.
//
// Three flavours differ only in how an arc is rebuilt around its new end:
//   plain (elem_set_start): the centre and direction stay (arc_make);
//   _mid: the arc keeps passing through its stored middle point where that is sensible;
//   _fit: a point off the arc's circle bends the arc through a middle point at the mean radius.
// Failures of the arc builders are not passed on: the record holds what the builder left.

#include "engine/element/elem_records.h"

[[nodiscard]] int32_t elem_set_start(uint32_t flags, void* data, double x, double y);
[[nodiscard]] int32_t elem_set_end(uint32_t flags, void* data, double x, double y);
[[nodiscard]] int32_t elem_set_start_mid(uint32_t flags, void* data, double x, double y);
[[nodiscard]] int32_t elem_set_end_mid(uint32_t flags, void* data, double x, double y);
[[nodiscard]] int32_t elem_set_start_fit(uint32_t flags, void* data, double x, double y);
[[nodiscard]] int32_t elem_set_end_fit(uint32_t flags, void* data, double x, double y);

[[nodiscard]] int32_t line_set_start(line_t* line, double x, double y);
[[nodiscard]] int32_t line_set_end(line_t* line, double x, double y);
[[nodiscard]] int32_t arc_set_start(arc_t* arc, double x, double y);
[[nodiscard]] int32_t arc_set_end(arc_t* arc, double x, double y);
[[nodiscard]] int32_t arc_set_start_mid(arc_t* arc, double x, double y);
[[nodiscard]] int32_t arc_set_end_mid(arc_t* arc, double x, double y);
void arc_set_start_fit(arc_t* arc, double x, double y);
void arc_set_end_fit(arc_t* arc, double x, double y);
// The arc the fitting setters rebuild through a start, a middle and an end point: the record
// and status of arc_from_3pts, bit for bit. The middle point serves only the direction, which
// is found from the turns between the points' vectors from the centre where those are sure,
// without the middle's angle; start on end, points in a line or an unsure turn go to
// arc_from_3pts itself.
[[nodiscard]] int32_t arc_fit_through(pt_t start, pt_t middle, pt_t end, arc_t* out);
// Store the point and recompute the matching angle, nothing else.
[[nodiscard]] int32_t arc_put_start(arc_t* arc, double x, double y);
[[nodiscard]] int32_t arc_put_end(arc_t* arc, double x, double y);

// Translation; nothing happens below 1e-6 in both axes. Groups and unknown kinds stay.
void elem_move(elem_t* e, double dx, double dy);
// The same on (flags, data); groups stay, texts move only their position, and kinds it does not
// know give 0xF001.
[[nodiscard]] int32_t elem_move_data(uint32_t flags, void* data, double dx, double dy);

// The kinds' translations, the move column of the kinds' operation table (elem_kind_ops.h).
// How an end setter moves the end, the flavour of the set_end column.
enum : int32_t { END_SET_PLAIN = 0, END_SET_MID = 1, END_SET_FIT = 2 };

// The kinds' end setters, the set_end column of the kinds' operation table (elem_kind_ops.h):
// a point becomes the new end whichever end is named; a line's end is put there; an arc is
// rebuilt by the flavour; a path moves its first or last part with the fitting setter.
namespace kind_set_end {
int32_t point(void* data, bool at_end, int32_t flavour, double x, double y);
int32_t line(void* data, bool at_end, int32_t flavour, double x, double y);
int32_t arc(void* data, bool at_end, int32_t flavour, double x, double y);
int32_t path(void* data, bool at_end, int32_t flavour, double x, double y);
} // namespace kind_set_end

namespace kind_move {
void point(void* data, double dx, double dy);
void line(void* data, double dx, double dy);
void arc(void* data, double dx, double dy);
void circle(void* data, double dx, double dy);
void rect(void* data, double dx, double dy);
void parray(void* data, double dx, double dy);
void mark(void* data, double dx, double dy);
void box(void* data, double dx, double dy);
void text(void* data, double dx, double dy);
void path(void* data, double dx, double dy);
} // namespace kind_move
