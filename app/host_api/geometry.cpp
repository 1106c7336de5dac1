// The host API's geometry creation and editing, and its undo steps. Additions go into the main
// model and onto the preview list, which DoAfterProcesses draws.

#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"

#include "Utils/polygon_measures.h"
#include "app/cad_view_panel.h"
#include "app/layer_tree_panel.h"
#include "mware/mware_basis.h"
#include "mware/program_ini.h"

#include <utility>

namespace {

// The value the threshold starts with before the program's settings are asked.
constexpr double kDefaultFillThreshold = 0.05;

// Vectors of different pair types do not convert into each other, so the pairs are copied one by
// one from int to long. Order and duplicates are kept, and an empty list gives an empty list.
std::vector<std::pair<long, long>> GroupPairs(const std::vector<std::pair<int, int>>& groups) {
    return {groups.begin(), groups.end()};
}

} // namespace

// Undo and redraw -----------------------------------------------------------------------------

void UndoStart() {
    // Opens an undo step; edits made up to UndoStop belong to it, so each start needs its stop.
    host::Run([](HostWindow& window) { window.Database().UndoStart(); });
}

void UndoStop() {
    host::Run([](HostWindow& window) {
        window.Database().UndoStop();
        // The document is marked as modified at every stop, whether or not anything was changed
        // since the start.
        window.MarkDocumentModified();
    });
}

bool DoUndo() {
    // Only the database is asked here. The tree and the undo and redo actions are brought up to
    // date by DoAfterProcesses.
    return host::Call(false, [](HostWindow& window) { return window.Database().DoUndo(); });
}

bool DoRedo() {
    return host::Call(false, [](HostWindow& window) { return window.Database().DoRedo(); });
}

// Meant for the end of a command: it draws the preview list the additions were put on, then
// refreshes the tree and the undo and redo actions. Calling it after UndoStop lets the actions
// take account of the finished step.
void DoAfterProcesses() {
    host::Run([](HostWindow& window) {
        host::DrawPreviewList(window);
        window.TreeViewRedraw();
        window.UpdateUndoRedoActions();
    });
}

void DoForceRedraw() {
    // Redraws the view alone; the preview list, the tree and the actions are left to
    // DoAfterProcesses.
    host::Run([](HostWindow& window) { window.View().ForceRedraw(); });
}

// Deleting, moving, filling --------------------------------------------------------------------

bool DeleteSelectedGeoms() {
    // Acts on the selection, while DeleteTargetGeoms acts on the targets, a separate set. False is
    // also the answer without a main window.
    return host::Call(false,
                      [](HostWindow& window) { return window.Database().DeleteSelectedGeoms(); });
}

bool DeleteTargetGeoms() {
    return host::Call(false,
                      [](HostWindow& window) { return window.Database().DeleteTargetGeoms(); });
}

// Turns the database's yes or no into 1 or 0, so the result is not a count: five copies made
// successfully still answer 1. 0 also stands for no main window.
int MoveObjects(int& board, int& layer, double& x0, double& y0, double& x1, double& y1,
                int aperture, bool move, int copies, bool convert) {
    return host::Call(0, [&](HostWindow& window) {
        return window.Database().MoveSelection(board, layer, x0, y0, x1, y1, aperture, move, copies,
                                               convert)
                   ? 1
                   : 0;
    });
}

// Fills the loops of the selection. The 0 it returns is fixed and says nothing about whether
// anything was filled.
int FillInSelectedGeoms() {
    host::Run([](HostWindow& window) {
        double threshold = kDefaultFillThreshold;
        // The threshold is read under the same name as the drawing correction's parameter, so
        // changing that setting changes the filling too.
        mware::GetIniValueDouble("SystemDefine", "CORRECT_DXF_PARAM_THRESHOLD", threshold);
        window.Database().FillAlternateLoops(threshold);
        // Emptied so that entries registered by this fill are not met by the next command.
        window.Database().registered_geoms.clear();
    });
    return 0;
}

// Turns a path stroked with the given width into its outlines. It needs no main window, so it has
// its own try in place of host::Call.
void GetGeometryPolygon(const cutils::TutilsPath& path, double& width,
                        std::vector<cutils::TutilsPath>& out) {
    try {
        // A path without vertices has no outline; out is then left as it was, not cleared.
        if (!path.vertices.empty())
            cutils::geom_stroke_outlines(path, width, out);
    } catch (...) {
    }
}

// Empties the caller's own list; the document is not touched.
void ClearIFGeoms(TPathPairs& list) {
    list.clear();
}

// Adding figures -------------------------------------------------------------------------------

bool AddGeometries(const TPathPairs& paths, bool& to_current_layer) {
    return host::Call(false, [&](HostWindow& window) {
        // True puts all the paths on the tree's current layer, whatever layer they name; false
        // sends each to the layer it belongs to.
        return to_current_layer
                   ? window.Database().AddPathsToLayer(paths, window.Tree().currentBoardHandle,
                                                       window.Tree().currentLayerHandle)
                   : window.Database().AddPathsToTheirLayers(paths);
    });
}

// Takes the board and layer from the caller, so the result does not depend on what is current in
// the tree. The other functions ending in ByHandle work in the same way.
bool AddGeometriesByHandle(const TPathPairs& paths, int board, int layer, int) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddPathsToLayer(paths, board, layer);
    });
}

bool AddGeometriesByHandleEx(const TPathPairs& paths,
                             const std::vector<std::pair<int, int>>& groups, int board, int layer,
                             int) {
    return host::Call(false, [&](HostWindow& window) {
        // The groups go in together with the paths in one call, converted first to the pair type
        // the database takes.
        return window.Database().AddPathsWithGroups(paths, GroupPairs(groups), board, layer);
    });
}

// Draws on the current layer with the aperture selected as figure pen.
bool AddOpenPolyline(const TPointList& points) {
    return host::Call(false, [&](HostWindow& window) {
        // An empty list is refused here, before the database is asked, and the answer is false.
        // AddOpenPolylineByHandle has no such test and passes the list on as it is.
        return !points.empty() &&
               window.Database().AddOpenPolyline(window.Tree().currentBoardHandle,
                                                 window.Tree().currentLayerHandle, points,
                                                 window.FigurePenIndex());
    });
}

bool AddOpenPolylineByHandle(int& board, int& layer, int aperture, const TPointList& points) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddOpenPolyline(board, layer, points, aperture);
    });
}

bool AddClosedPolyline(const TPointList& points, bool filled) {
    return host::Call(false, [&](HostWindow& window) {
        // -1 stands where the open polyline passes its aperture index, so the figure pen has no
        // influence on a closed one. The variant by handle does the same and accordingly takes no
        // aperture.
        return window.Database().AddClosedPolyline(
            window.Tree().currentBoardHandle, window.Tree().currentLayerHandle, points, -1, filled);
    });
}

bool AddClosedPolylineByHandle(int& board, int& layer, const TPointList& points, bool filled) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddClosedPolyline(board, layer, points, -1, filled);
    });
}

// The flash gets the figure pen's aperture on the current layer; AddFlashObjectWithIndex differs
// only in letting the caller name the aperture.
bool AddFlashObject(double& x, double& y, bool negative) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddFlash(window.Tree().currentBoardHandle,
                                          window.Tree().currentLayerHandle, x, y, negative,
                                          window.FigurePenIndex());
    });
}

// The aperture comes before the negative flag here, but after it in AddFlashObjectByHandle. int
// and bool convert silently: passing true, 5 instead of 5, true would flash aperture 1 as a
// negative.
bool AddFlashObjectWithIndex(double& x, double& y, int aperture, bool negative) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddFlash(window.Tree().currentBoardHandle,
                                          window.Tree().currentLayerHandle, x, y, negative,
                                          aperture);
    });
}

bool AddFlashObjectByHandle(int& board, int& layer, double& x, double& y, bool negative,
                            int aperture) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddFlash(board, layer, x, y, negative, aperture);
    });
}

// No aperture is passed, unlike for lines, arcs and flashes: the text object is all the database
// gets besides the layer.
bool AddTextObject(const mware::TTextObject& text) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddTextObject(window.Tree().currentBoardHandle,
                                               window.Tree().currentLayerHandle, text);
    });
}

bool AddTextObjectByHandle(int& board, int& layer, const mware::TTextObject& text) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddTextObject(board, layer, text);
    });
}

// Describes the arc by centre, radius, start and end, handed on unchanged; AddArcObjectCoods takes
// the two end points instead. The figure pen supplies the aperture.
bool AddArcObject(double& cx, double& cy, double& radius, double& start, double& end) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddArc(window.Tree().currentBoardHandle,
                                        window.Tree().currentLayerHandle, cx, cy, radius, start,
                                        end, window.FigurePenIndex());
    });
}

bool AddArcObjectByHandle(int& board, int& layer, double& cx, double& cy, double& radius,
                          double& start, double& end, int aperture) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddArc(board, layer, cx, cy, radius, start, end, aperture);
    });
}

// End points alone leave open which way round the arc runs, so the direction is given too. Centre,
// radius and points are not compared with each other here; the caller must pass values that fit
// together.
bool AddArcObjectCoods(double& cx, double& cy, bool clockwise, double& radius, double& sx,
                       double& sy, double& ex, double& ey) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddArcByPoints(window.Tree().currentBoardHandle,
                                                window.Tree().currentLayerHandle, cx, cy, clockwise,
                                                radius, sx, sy, ex, ey, window.FigurePenIndex());
    });
}

// Takes the coordinates by value, so constants can be passed directly; the other arc functions
// take references and need variables.
bool AddArcObjectCoodsByHandle(int& board, int& layer, double cx, double cy, bool clockwise,
                               double radius, double sx, double sy, double ex, double ey,
                               int aperture) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().AddArcByPoints(board, layer, cx, cy, clockwise, radius, sx, sy, ex,
                                                ey, aperture);
    });
}
