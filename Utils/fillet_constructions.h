#pragma once

// Corner shapes between two elements (lines or arcs) picked near a corner, for corner rounding.
//
// Each pair of kinds yields up to four candidates, always in this order: the tangent fillet of
// radius R inside the corner, an arc of radius R about the corner point taken one way, the same
// arc taken the other way, and the tangent arc on the far side. A candidate is the first
// element trimmed (or lengthened) to the corner shape, the corner arc, and the second element
// from the corner shape on; the chain runs from the first element's kept end through the
// corner arc to the second element's kept end. Which end of an element is kept follows the
// pick: a line keeps the part on the pick's side of the corner. An arc that the corner cuts
// keeps its start when the corner's parameter is not above the pick's (so the part across the
// corner from the pick remains, as the corner command has always done); an arc that the corner
// lies beyond keeps its start when the pick lies on its second half.
//
// Every arc of a candidate is made from its centre and two points (usrcl make_arc), so none
// sweeps more than a full turn. A construction that cannot be made (offset lines that do not
// meet, circles that do not cross, a point on a centre, an arc without sweep) is left out and
// the others still run; false means the pair has no corner at all.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/point2.h"

#include <vector>

namespace cutils {

template <class First, class Second> struct TFilletCandidate {
    First first;
    usrcl::geometric::darc2 corner;
    Second second;
};

using TLineLineFillet = TFilletCandidate<usrcl::geometric::dline2, usrcl::geometric::dline2>;
using TLineArcFillet = TFilletCandidate<usrcl::geometric::dline2, usrcl::geometric::darc2>;
using TArcLineFillet = TFilletCandidate<usrcl::geometric::darc2, usrcl::geometric::dline2>;
using TArcArcFillet = TFilletCandidate<usrcl::geometric::darc2, usrcl::geometric::darc2>;

// The candidates are appended to `out`.
bool fillet_line_line(const usrcl::geometric::dline2& first, const usrcl::geometric::dline2& second,
                      const usrcl::geometric::dpoint2& pick1,
                      const usrcl::geometric::dpoint2& pick2, double radius,
                      std::vector<TLineLineFillet>& out);
bool fillet_line_arc(const usrcl::geometric::dline2& first, const usrcl::geometric::darc2& second,
                     const usrcl::geometric::dpoint2& pick1,
                     const usrcl::geometric::dpoint2& pick2, double radius,
                     std::vector<TLineArcFillet>& out);
bool fillet_arc_line(const usrcl::geometric::darc2& first, const usrcl::geometric::dline2& second,
                     const usrcl::geometric::dpoint2& pick1,
                     const usrcl::geometric::dpoint2& pick2, double radius,
                     std::vector<TArcLineFillet>& out);
bool fillet_arc_arc(const usrcl::geometric::darc2& first, const usrcl::geometric::darc2& second,
                    const usrcl::geometric::dpoint2& pick1,
                    const usrcl::geometric::dpoint2& pick2, double radius,
                    std::vector<TArcArcFillet>& out);

// Where the arc's full circle meets the circle (centre, radius): the two points (left, then
// right of the direction from the arc's centre to the circle's), their parameters on the arc
// (exactly 0 or 1 within 0.0001 of the arc's start or end point) and their angles about the
// circle's centre. False when the circles do not meet, a point lies on a centre or the arc has
// no sweep.
bool arc_circle_crossings(const usrcl::geometric::darc2& arc,
                          const usrcl::geometric::dpoint2& center, double radius,
                          usrcl::geometric::dpoint2& p1, usrcl::geometric::dpoint2& p2,
                          double& t1, double& t2, double& angle1, double& angle2);
bool arc_circle_crossings(const usrcl::geometric::darc2& arc,
                          const usrcl::geometric::dpoint2& center, double radius,
                          usrcl::geometric::dpoint2& p1, usrcl::geometric::dpoint2& p2);
bool arc_circle_crossings(const usrcl::geometric::darc2& arc,
                          const usrcl::geometric::dpoint2& center, double radius, double& t1,
                          double& t2, double& angle1, double& angle2);

} // namespace cutils
