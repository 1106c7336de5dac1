#pragma once

// Arcs with the current aperture as pen: through three picked points, start, end and a point
// on the way (AddArc3ptMid) or start, a point on the way and the end (AddArc3ptEnd); and from
// one point to another with a typed radius, chosen among the arcs that fit (AddArc2ptR).

#include "app/commands/figures/figure_command_frame.h"

// Whether the arc about `centre` from `start` to `end` through `middle` runs clockwise: going
// counter-clockwise from the start, the end comes before the middle point.
bool arc_runs_clockwise(const Usrvcl::point2& centre, const Usrvcl::point2& start,
                        const Usrvcl::point2& middle, const Usrvcl::point2& end);

class ArcCommands {
public:
    explicit ArcCommands(FigureCommandFrame& frame) : frame_(frame) {}

    void AddArc3ptMidExecute();
    void AddArc3ptEndExecute();
    // The arc through two points with a typed radius, chosen among its candidates.
    void AddArc2ptRExecute();

    bool ThreePointArcAttempt(bool middle_last);
    bool TwoPointRadiusArcAttempt();
    // The radius of the two-point arc in the numeric bar, at least `least` (message 1066 and
    // the least radius proposed otherwise); false on Cancel.
    bool AskArcRadius(double least, double& radius);

private:
    FigureCommandFrame& frame_;
    // A radius that gave no candidate is kept for the next two points.
    double heldArcRadius_ = 0;
};
