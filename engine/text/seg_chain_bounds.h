#pragma once

// Bounds that let the segment chain accept a grown run without measuring all of its pieces
// again. Each bound is proven on the exact geometry and then widened by room for rounding, so a
// run it accepts is one that measuring every piece would accept too; where a bound cannot
// decide, the caller measures.

#include "engine/element/elem_records.h"

// A box, in a frame along a chord, that holds every point added to it.
struct strip_box_t {
    pt_t origin;
    pt_t dir;      // unit vector along the frame; the box's second axis is its left normal
    double t0, t1; // extent along dir
    double h0, h1; // extent along the normal
};

// An empty box in the frame of the chord from `from` to `to` (any frame for a chord of no
// length).
void strip_box_start(strip_box_t* box, pt_t from, pt_t to);
void strip_box_add(strip_box_t* box, pt_t p);
// True when every point of the box lies strictly within `limit` of the segment s-e. The
// distance to a segment is convex, so the box's corners bound it over the whole box.
bool strip_box_within(const strip_box_t& box, pt_t s, pt_t e, double limit);

// How much more than from `a` any point can lie from `b`, as the arc point distance measures
// both, for two arcs from one start to one end in one direction with a radius: the arcs are
// followed at the same fraction of their sweep, and the gap between the followers is bounded
// by the moves of the centre, the radius and the angle. False when the arcs do not share their
// ends and direction, or either has no radius.
bool arc_gap_bound(const arc_t& a, const arc_t& b, double* gap);

// How much more than from its chord any point can lie from the arc, for an arc of half a turn
// at most: its sagitta, as every point of the chord lies within it of the arc. False for longer
// arcs and arcs without a radius.
bool arc_chord_gap(const arc_t& arc, double* gap);
