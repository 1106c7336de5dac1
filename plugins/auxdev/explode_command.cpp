// Explode: a picked path becomes one figure per segment, on its own layer with its aperture.
#include "app/host_api/host_undo_step.h"
#include "plugins/auxdev/command_steps.h"
#include "plugins/auxdev/commands.h"

namespace auxdev {

namespace {

constexpr int kObjectPrompt = 2015;
constexpr int kPathKinds = 4;

// Adds the arc of an arc vertex and answers its end point.
std::pair<double, double> AddArc(int board, int layer, int aperture,
                                 const cutils::TutilsVertex& v) {
    double x = v.x, y = v.y, r = v.radius, start = v.start_angle, end = v.end_angle;
    AddArcObjectByHandle(board, layer, x, y, r, start, end, aperture);
    double ex = 0, ey = 0;
    get_arc_r_xy(r, x, y, end, ex, ey);
    return {ex, ey};
}

void AddLine(int board, int layer, int aperture, std::pair<double, double> from,
             std::pair<double, double> to) {
    AddOpenPolylineByHandle(board, layer, aperture, TPointList{from, to});
}

// The path's segments added one by one: arcs as arc figures, each straight step as a line
// from the current point, and for a closed path the line back to its start when it does not
// end there.
void AddSegments(const cutils::TutilsPath& path, int board, int layer, int aperture) {
    if (path.vertices.empty())
        return;
    std::pair<double, double> current;
    const cutils::TutilsVertex& first = path.vertices.front();
    current = first.arc ? AddArc(board, layer, aperture, first)
                        : std::pair<double, double>{first.x, first.y};
    const std::pair<double, double> start = current;
    for (std::size_t i = 1; i < path.vertices.size(); ++i) {
        const cutils::TutilsVertex& v = path.vertices[i];
        if (v.arc) {
            current = AddArc(board, layer, aperture, v);
        } else {
            AddLine(board, layer, aperture, current, {v.x, v.y});
            current = {v.x, v.y};
        }
    }
    if (path.closed && (current.first != start.first || current.second != start.second))
        AddLine(board, layer, aperture, current, start);
}

} // namespace

void ExplodeCommand() {
    ClearSelection(kRedrawEmpty);
    bool end = false;
    while (!end) {
        if (!GetMousePoint3(Prompt(kObjectPrompt), kPathKinds)) {
            end = StopRequested();
            continue;
        }
        cutils::TutilsPath path;
        if (!SelectedPath(0, path))
            continue; // nothing whole was picked: nothing changes, the selection stays
        int board = 0, layer = 0, object = 0, element = 0, aperture = 0;
        GetSelectionInfo(0, board, layer, object, element, aperture);
        THostUndoStep step;
        DeleteSelectedGeoms();
        AddSegments(path, board, layer, aperture);
        step.Close();
        DoAfterProcesses();
    }
}

} // namespace auxdev
