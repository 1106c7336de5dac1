/*
 * Reroutes a path through a newly picked corner. Each cycle picks target segments, works out which
 * ends stay fixed, shows a rubber band from them and, once the corner is given, swaps the targets
 * for new lines. The choice of ends made by RouteAnchors steers both the band and the replacement,
 * so the two always agree on what is kept.
 */
#include "app/commands/editing/route_change_command.h"

#include "app/command_scopes.h"
#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/hit_tests.h"
#include "mware/undo_transaction.h"

#include <cmath>

namespace {

bool same_point(const Usrvcl::point2& a, const Usrvcl::point2& b, double tolerance) {
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= tolerance;
}

bool exactly_equal(const Usrvcl::point2& a, const Usrvcl::point2& b) {
    return a.x() == b.x() && a.y() == b.y();
}

} // namespace

void RouteChangeCommand::EditChangeRouteExecute() {
    TRunningGuard running(steps_.Action("EditChangeRoute"));
    if (!running)
        return;
    const FlagScope changing(changing_);
    // Target mode stays on for the whole loop and is switched off only after the last cycle, since
    // RouteAnchors and ReplaceRoute both read the target list.
    interaction_.targetMode = true;
    for (bool stop = false; !stop;) {
        stop = RouteCycle();
        steps_.ResetRubberBand();
    }
    interaction_.targetMode = false;
    interaction_.pickPending = false;
    steps_.ShowSavedChange();
}

RouteChangeCommand::RouteEnds RouteChangeCommand::RouteAnchors(const point2& pick) {
    RouteEnds ends;
    const auto end_points = [this](int index, point2& s, point2& e) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        db_.GetSelectedObjectsEPoints1(1, index, x1, y1, x2, y2);
        s = point2(x1, y1);
        e = point2(x2, y2);
    };
    const std::size_t targets = db_.target_geoms.size();
    if (targets >= 2) {
        // The two ends that the two segments do not share.
        point2 s1, e1, s2, e2;
        end_points(0, s1, e1);
        end_points(1, s2, e2);
        // The shared point is found by exact comparison. Segments (0,0)-(10,0) and (10,0)-(10,5)
        // have the first one's end equal to the second one's start, so the ends kept are (0,0) and
        // (10,5).
        if (exactly_equal(s1, s2)) {
            ends.first = e1, ends.second = e2;
        } else if (exactly_equal(s1, e2)) {
            ends.first = e1, ends.second = s2;
        } else if (exactly_equal(e1, s2)) {
            ends.first = s1, ends.second = e2;
        } else {
            ends.first = s1, ends.second = s2;
        }
        ends.mode = RouteEnds::kBothSides;
    } else if (targets == 1) {
        point2 s, e;
        end_points(0, s, e);
        ends.first = s;
        ends.second = e;
        // The start is tested first, so on a segment shorter than the pick tolerance the start
        // wins.
        if (same_point(pick, s, interaction_.pickTolerance))
            ends.mode = RouteEnds::kMoveStart;
        else if (same_point(pick, e, interaction_.pickTolerance))
            ends.mode = RouteEnds::kMoveEnd;
        else
            ends.mode = RouteEnds::kBothSides;
    }
    return ends;
}

bool RouteChangeCommand::RouteCycle() {
    steps_.DrawSelections(3, true);
    if (!interaction_.PickObjects(steps_.Message(2060), 5))
        return steps_.TakeStopRequest();
    const RouteEnds ends = RouteAnchors(interaction_.pickPoint);
    switch (ends.mode) {
    case RouteEnds::kBothSides:
        interaction_.rubberFirst = ends.first;
        interaction_.rubberSecond = ends.second;
        interaction_.rubberKind = 14;
        break;
    case RouteEnds::kMoveStart:
        // The band hangs on the end that stays: moving the start anchors it at the segment's far
        // end.
        interaction_.rubberFirst = ends.second;
        interaction_.rubberKind = 1;
        break;
    case RouteEnds::kMoveEnd:
        interaction_.rubberFirst = ends.first;
        interaction_.rubberKind = 1;
        break;
    default:
        break;
    }
    steps_.DrawSelections(3, false);
    // Without a target there is nothing to reroute; false starts the next cycle.
    if (ends.mode == RouteEnds::kNone)
        return false;
    double x = 0, y = 0;
    if (!steps_.PickPointByMessage(2061, interaction_.markLabel, false, x, y))
        return steps_.TakeStopRequest();
    ReplaceRoute(ends, point2(x, y));
    return false;
}

void RouteChangeCommand::ReplaceRoute(const RouteEnds& ends, const point2& corner) {
    // Taken as a copy, because its board, layer and pen are needed for the new lines after the
    // targets are deleted.
    const mware::selected_geom first = db_.target_geoms.front();
    mware::UndoTransaction undo_step(db_);
    steps_.DrawSelections(4, true);
    db_.DeleteTargetGeoms();
    steps_.Editing().DrawRubberBand();
    // A corner on an end (within the coordinates' tolerance) adds no line without length.
    const auto add = [&](const point2& a, const point2& b) {
        if (same_point(a, b, mware::coincidence_tolerance))
            return;
        db_.AddOpenPolyline(first.board_handle, first.layer_handle,
                            {{a.x(), a.y()}, {b.x(), b.y()}}, first.pen_index);
    };
    // Moving the start of (0,0)-(10,0) to a corner at (3,4) skips this line and adds only
    // (3,4)-(10,0); with both sides kept, two lines are added.
    if (ends.mode != RouteEnds::kMoveStart)
        add(ends.first, corner);
    if (ends.mode != RouteEnds::kMoveEnd)
        add(corner, ends.second);
    db_.ClearTargetGeoms();
    undo_step.Commit();
}
