#pragma once

// Clipping the chains of a later contour pass at the strokes of the first pass: every edge is
// cut where it crosses the centre line of a keep-out chain, the pieces inside the region the
// keep-outs enclose are dropped, piece ends at a crossing are pulled back until they lie the
// difference of the two half widths away from the keep-out's centre line, and what is left is
// joined back into chains, whose cut ends a wider pen then walks on until they keep clear of
// every first-pass stroke near them (keepout_clearance.h).

#include "Utils/land_keepouts.h"

namespace mware {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;

// Pieces shorter than this (chord or length) are dropped; piece ends closer than this join.
constexpr double kPieceTolerance = 1e-5;
// A piece leaving a keep-out at a shallower angle is pulled back as if it left at this sine:
// at most ten times the difference of the half widths.
constexpr double kShallowestSine = 0.1;

// How far along a piece its end is pulled back from a crossing. A later tool wider than the
// first (r < 0) must stop |r| away from the keep-out's centre line, so |r| is divided by the
// sine of the crossing angle (between the two edges there, at least kShallowestSine): pulled
// back by |r| alone, as if every piece left at a right angle, a wider later tool cuts into the
// copper the first pass runs around wherever a piece leaves it obliquely. A narrower later tool
// (r >= 0) endangers no copper and is pulled back by r.
double crossing_trim_radius(double r, double sine);

// +1 when the point counts as inside the keep-outs, -1 outside, 0 when none decides.
int keepout_side(const keepout_index& keepouts, const usrcl::geometric::dpoint2& point);

// The part of the edge between t0 and t1 when it is long enough and its point at one third
// does not lie inside the keep-outs.
bool arc_piece(const darc2& arc, double t0, double t1, const keepout_index& keepouts, darc2& out);
bool line_piece(const dline2& line, double t0, double t1, const keepout_index& keepouts,
                dline2& out);

// The piece shortened at the chosen ends to where it leaves the circle of radius |r| about
// the end; false when nothing is left.
bool trim_arc_ends(const darc2& arc, double r, bool trim_start, bool trim_end, darc2& out);
bool trim_line_ends(const dline2& line, double r, bool trim_start, bool trim_end, dline2& out);
// The same with a radius of its own for each end.
bool trim_arc_ends(const darc2& arc, double r_start, double r_end, bool trim_start, bool trim_end,
                   darc2& out);
bool trim_line_ends(const dline2& line, double r_start, double r_end, bool trim_start,
                    bool trim_end, dline2& out);

// Clips the chains (one pattern's outlines, half pen width w) at the keep-outs of an index
// built with the tolerance growth. True when an edge met a crossing or an uncrossed edge lay
// inside the keep-outs; only then is `result` written.
bool clip_at_crossings(const dpolyarc2s_type& chains, const keepout_index& keepouts, double w,
                       dpolyarc2s_type& result);

} // namespace mware
