#pragma once

// The route change: a path picked (one segment, or two meeting ones as targets) gets a new
// corner point picked in the view; the targets are replaced by lines through it in one undo
// step, until the user stops.

#include "app/commands/editing/editing_steps.h"

class RouteChangeCommand : public EditingFamily {
public:
    explicit RouteChangeCommand(EditingSteps& steps) : EditingFamily(steps) {}

    void EditChangeRouteExecute();
    // Set while the command runs: its picks go to the target list.
    bool Active() const { return changing_; }

private:
    // The ends a new corner point of a route joins: both sides, or the one end kept when the
    // pick lay on a single segment's start or end.
    struct RouteEnds {
        enum Mode { kNone, kBothSides, kMoveStart, kMoveEnd } mode = kNone;
        point2 first{0, 0};
        point2 second{0, 0};
    };
    RouteEnds RouteAnchors(const point2& pick);
    bool RouteCycle();
    // The targets replaced by lines through the corner, in one undo step.
    void ReplaceRoute(const RouteEnds& ends, const point2& corner);

    bool changing_ = false;
};
