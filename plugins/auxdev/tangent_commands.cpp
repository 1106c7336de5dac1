// The tangent commands: a line from a picked point to a picked circle, and the two outer
// tangents of two picked circles.
#include "app/host_api/host_undo_step.h"
#include "plugins/auxdev/command_steps.h"
#include "plugins/auxdev/commands.h"
#include "plugins/auxdev/tangent_constructions.h"

namespace auxdev {

namespace {

constexpr int kPointPrompt = 2005;
constexpr int kCirclePrompt = 2058;
constexpr int kCircleKinds = 9;

// Asks for circles until a tangent from P is added (true) or a pick is cancelled (false, with
// `end` set when the user asked to stop). A picked object that gives no tangent is asked for
// again; the selection then stays.
bool AddTangentFrom(double px, double py, bool& end) {
    for (;;) {
        const bool picked = GetMousePoint3(Prompt(kCirclePrompt), kCircleKinds);
        double dx = 0, dy = 0;
        get_current_down_point(dx, dy);
        ClearSelection(kRedrawKeep);
        if (!picked) {
            end = StopRequested();
            return false;
        }
        cutils::TutilsPath circle;
        TPointList line;
        if (SelectedPath(0, circle) && TangentFromPoint(px, py, dx, dy, circle, line)) {
            ClearSelection(kEmptyQuietly);
            THostUndoStep step;
            AddOpenPolyline(line);
            step.Close();
            DoAfterProcesses();
            return true;
        }
    }
}

// One attempt with two circles in the selection: the outer tangents added in one undo step.
bool AddOuterTangents() {
    std::vector<cutils::TutilsPath> circles;
    std::vector<TGeomStructure1> picked;
    GetSelectedGeoms(0, false, picked);
    GetSelectedGeoms(1, false, picked);
    if (picked.size() == 2)
        circles = {picked[0].third, picked[1].third};
    std::vector<TPointList> lines;
    if (!OuterTangents(circles, lines))
        return false;
    ClearSelection(kEmptyQuietly);
    THostUndoStep step;
    AddOpenPolyline(lines[0]);
    AddOpenPolyline(lines[1]);
    step.Close();
    DoAfterProcesses();
    return true;
}

// Asks for the second circle until the tangents are added or a pick is cancelled.
void AddOuterTangentsToFirst(bool& end) {
    for (;;) {
        const bool picked = GetMousePoint3(Prompt(kCirclePrompt), kCircleKinds);
        ClearSelection(kRedrawKeep);
        if (!picked) {
            end = StopRequested();
            return;
        }
        bool added = false;
        if (get_selected_size() == 2)
            added = AddOuterTangents();
        else
            ClearSelection(kRedrawEmpty);
        ClearSelection(kRedrawEmpty);
        if (added)
            return;
    }
}

} // namespace

void TangentFromPointCommand() {
    ClearSelection(kRedrawKeep);
    bool end = false;
    while (!end) {
        cross_mark(true);
        double px = 0, py = 0;
        if (GetMousePoint1(Prompt(kPointPrompt), px, py))
            AddTangentFrom(px, py, end);
        else
            end = StopRequested();
        DeleteAllCrossPoint();
    }
    ClearSelection(kRedrawEmpty);
}

void OuterTangentsCommand() {
    ClearSelection(kRedrawKeep);
    bool end = false;
    while (!end) {
        if (GetMousePoint3(Prompt(kCirclePrompt), kCircleKinds))
            AddOuterTangentsToFirst(end);
        else
            end = StopRequested();
    }
    ClearSelection(kRedrawEmpty);
}

} // namespace auxdev
