// The point a point pick takes: the snap search of the database at the press, by the snap
// box's mode or among the points of objects near the press, one candidate taken at once and
// several offered in the candidate list. Unlike the object lists, the snap-point list is not
// ended by a press in the view or Esc in the main window: only a click on the list, Esc in the
// list or closing it end it.

#include "app/candidate_list.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"

namespace {

// Kinds that name no object: the pick point itself and a grid point.
bool names_object(int kind) {
    return kind != 13 && kind != 20;
}

} // namespace

bool ViewInteraction::ChooseSnapPoint(double x, double y, double& out_x, double& out_y,
                                      bool with_snap_modes, double tolerance) {
    std::vector<std::pair<double, double>> points;
    std::vector<int> kinds;
    if (with_snap_modes) {
        db_.GetSnapPoints(x, y, tolerance, points, kinds);
    } else {
        db_.candidate_geoms.clear();
        db_.snap_points.clear();
        db_.snap_kinds.clear();
        double px = x, py = y, t = tolerance;
        db_.SnapAtPoint(px, py, t, 0);
        points.swap(db_.snap_points);
        kinds.swap(db_.snap_kinds);
    }
    candidateKinds = kinds;
    if (points.empty()) {
        if (with_snap_modes) {
            SetHintText("Confirm", host_.MessageText(1090));
            ShowHintAtPointer();
            hintModal = true;
            while (hintModal && !host_.Ending())
                Application->HandleMessage();
            HideHint();
        }
        return false;
    }
    db_.ClearHighlightedCandidate();
    int chosen = 0;
    if (points.size() == 1) {
        HighlightCandidate(0);
        HighlightCandidate(-1);
    } else {
        std::vector<std::string> names;
        for (int kind : kinds)
            names.push_back(db_.GetKindName(kind));
        snapChoiceOpen = true;
        chosen = RunCandidateList(names, kinds, 0, false);
        snapChoiceOpen = false;
        if (chosen >= 0) {
            if (names_object(kinds[static_cast<std::size_t>(chosen)])) {
                HighlightCandidate(chosen);
                HighlightCandidate(-1);
            }
            if (inputState == 1)
                inputState = 0;
        }
        Application->ProcessMessages();
    }
    if (chosen >= 0) {
        out_x = points[static_cast<std::size_t>(chosen)].first;
        out_y = points[static_cast<std::size_t>(chosen)].second;
    }
    host_.DrawSelections(0, false);
    db_.ClearCandidateGeoms();
    candidateWait = false;
    return chosen >= 0;
}
