#pragma once

// The part writers of the aperture outlines: every flash, sweep and pen outline appends its
// lines, arcs, circles and rectangles to the caller's array through these, so that the array's
// room is respected in one place. A part that does not fit is dropped; the count never passes
// the capacity.
//
// The parts' records are temporaries of the element model's rings (64 per kind): callers copy
// what they keep before 64 more records of the same kind are taken.

#include "engine/base/status.h"
#include "engine/element/elem_records.h"
#include "engine/element/kern_err.h"

#include <cstdint>

// The caller's result array, its room and the number of parts written so far.
struct apt_parts_t {
    elem_t* out;
    int32_t capacity;
    int32_t count;
};

inline apt_parts_t apt_parts_of(elem_t* out, int32_t capacity) {
    return apt_parts_t{out, out ? capacity : 0, 0};
}

// The array form of an outline: `fill(apt_parts_t*)` writes into the caller's array and *count
// gets the number of parts. 0xF001 for a null count or array.
template <typename Fill>
[[nodiscard]] int32_t apt_parts_into(elem_t* out, int32_t capacity, int32_t* count, Fill fill) {
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    apt_parts_t parts = apt_parts_of(out, capacity);
    fill(&parts);
    *count = parts.count;
    return ST_OK;
}

// Whole shapes (on from the start): circles stay circle elements and rectangles rectangle
// elements. Off: a circle is written as an arc of a full turn, a rectangle as its four sides.
int apt_whole_shapes();
void apt_whole_shapes_off();
void apt_whole_shapes_on();

// Nothing when both coordinate differences are below 1e-6.
void out_line(apt_parts_t* parts, pt_t from, pt_t to);
// The arc from start to end about the centre: +1 counter-clockwise, -1 clockwise.
void out_arc(apt_parts_t* parts, pt_t start, pt_t end, pt_t centre, int32_t dir);
void out_arc3(apt_parts_t* parts, pt_t start, pt_t middle, pt_t end);
// An arc that cannot be made (an end within the point tolerance of the centre: a cap of a pen
// thinner than 2e-6; three points on no circle) is written as the chord of its ends, so no
// failed record (radius -1) is handed on and the loop stays closed.
// Direction code 2 runs clockwise, any other counter-clockwise. Nothing for a negative radius
// or one that is not a number.
void out_circle(apt_parts_t* parts, int32_t dir_code, pt_t centre, double radius);
void out_rect(apt_parts_t* parts, const rect_t& rect);
// Copies of finished parts: circles and rectangles go through out_circle and out_rect, failed
// arcs become their chords.
void out_elems(apt_parts_t* parts, const elem_t* elems, int32_t n);

// Turns a chain of parts around: the order of the array and each part (elem_reverse).
[[nodiscard]] int32_t parts_reverse(int32_t n, elem_t* parts);
