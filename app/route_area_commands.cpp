// The route change, which gives a path a new corner point, and the area delete, which deletes
// what lies inside (or outside) a rectangle on every usable layer and cuts what crosses its
// border.

#include "app/file_command_guards.h"
#include "app/main_window.h"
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

// Route change -------------------------------------------------------------------------------

void TForm1::EditChangeRouteExecute(TObject*) {
    TRunningGuard running(*Action("EditChangeRoute"));
    if (!running)
        return;
    routeChanging = true;
    Interaction().targetMode = true;
    for (bool stop = false; !stop;) {
        stop = RouteCycle();
        DrawRubberBand();
        Interaction().rubberKind = 0;
        Interaction().rubberFirst = Interaction().rubberSecond = {0, 0};
    }
    Interaction().targetMode = false;
    routeChanging = false;
    Interaction().pickPending = false;
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    UpdateUndoRedoActions();
}

TForm1::RouteEnds TForm1::RouteAnchors(const point2& pick) {
    RouteEnds ends;
    const auto end_points = [this](int index, point2& s, point2& e) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        CadBasis.GetSelectedObjectsEPoints1(1, index, x1, y1, x2, y2);
        s = point2(x1, y1);
        e = point2(x2, y2);
    };
    const std::size_t targets = CadBasis.target_geoms.size();
    if (targets >= 2) {
        // The two ends that the two segments do not share.
        point2 s1, e1, s2, e2;
        end_points(0, s1, e1);
        end_points(1, s2, e2);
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
        if (same_point(pick, s, Interaction().pickTolerance))
            ends.mode = RouteEnds::kMoveStart;
        else if (same_point(pick, e, Interaction().pickTolerance))
            ends.mode = RouteEnds::kMoveEnd;
        else
            ends.mode = RouteEnds::kBothSides;
    }
    return ends;
}

bool TForm1::RouteCycle() {
    DrawSelections(3, true);
    if (!Interaction().PickObjects(MessageText(2060), 5))
        return TakeStopRequest();
    const RouteEnds ends = RouteAnchors(Interaction().pickPoint);
    switch (ends.mode) {
    case RouteEnds::kBothSides:
        Interaction().rubberFirst = ends.first;
        Interaction().rubberSecond = ends.second;
        Interaction().rubberKind = 14;
        break;
    case RouteEnds::kMoveStart:
        Interaction().rubberFirst = ends.second;
        Interaction().rubberKind = 1;
        break;
    case RouteEnds::kMoveEnd:
        Interaction().rubberFirst = ends.first;
        Interaction().rubberKind = 1;
        break;
    default:
        break;
    }
    DrawSelections(3, false);
    if (ends.mode == RouteEnds::kNone)
        return false;
    double x = 0, y = 0;
    if (!PickPointByMessage(2061, Interaction().markLabel, false, x, y))
        return TakeStopRequest();
    ReplaceRoute(ends, point2(x, y));
    return false;
}

void TForm1::ReplaceRoute(const RouteEnds& ends, const point2& corner) {
    const mware::selected_geom first = CadBasis.target_geoms.front();
    mware::UndoTransaction undo_step(CadBasis);
    DrawSelections(4, true);
    CadBasis.DeleteTargetGeoms(PropCad);
    DrawRubberBand();
    // A corner on an end (within the coordinates' tolerance) adds no line without length.
    const auto add = [&](const point2& a, const point2& b) {
        if (same_point(a, b, mware::coincidence_tolerance))
            return;
        CadBasis.AddOpenPolyline(first.board_handle, first.layer_handle,
                                 {{a.x(), a.y()}, {b.x(), b.y()}}, first.pen_index, PropCad);
    };
    if (ends.mode != RouteEnds::kMoveStart)
        add(ends.first, corner);
    if (ends.mode != RouteEnds::kMoveEnd)
        add(corner, ends.second);
    CadBasis.ClearTargetGeoms();
    undo_step.Commit();
}

// Area delete ----------------------------------------------------------------------------------

std::vector<std::pair<int, int>> TForm1::UsableLayers() const {
    std::vector<std::pair<int, int>> layers;
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (board.deleted || board.undone)
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (layer.visible && layer.layer_type3 != 0 && !layer.deleted && !layer.undone)
                layers.emplace_back(board.handle, layer.handle);
    }
    return layers;
}

void TForm1::EditAreaDeleteExecute(TObject*) {
    DrawSelections(3, true);
    TRunningGuard running(*Action("EditAreaDelete"));
    if (!running)
        return;
    const std::vector<std::pair<int, int>> layers = UsableLayers();
    for (bool stop = false; !stop;) {
        stop = AreaDeleteCycle(layers);
        DrawRubberBand();
        Interaction().rubberKind = 0;
        Interaction().rubberFirst = {0, 0};
    }
}

bool TForm1::AreaDeleteCycle(const std::vector<std::pair<int, int>>& layers) {
    double x1 = 0, y1 = 0;
    if (!PickPointByMessage(2053, Interaction().markLabel, false, x1, y1))
        return TakeStopRequest();
    Interaction().rubberFirst = point2(x1, y1);
    Interaction().rubberKind = 4;
    double x2 = x1, y2 = y1;
    // A second corner on the first is asked again.
    while (x2 == x1 && y2 == y1) {
        const bool picked = PickPointByMessage(2054, Interaction().markLabel, false, x2, y2);
        DrawRubberBand();
        if (!picked)
            return TakeStopRequest();
    }
    // Dragged downwards (or level) the outside goes, upwards the inside.
    const bool delete_outside = y1 >= y2;
    mware::UndoTransaction undo_step(CadBasis);
    for (const auto& [board, layer] : layers) {
        CadBasis.SelectAreaDelete(x1, y1, x2, y2, board, layer, delete_outside);
        CadBasis.DeleteSelectedGeoms(PropCad);
        CadBasis.AddAreaDeletePieces(PropCad);
        DrawSelections(5, true);
    }
    undo_step.Commit();
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    UpdateUndoRedoActions();
    return false;
}
