// The host API's geometry creation and editing, and its undo steps. Additions go into the main
// model and onto the preview list, which DoAfterProcesses draws.

#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"

#include "Utils/polygon_measures.h"
#include "mware/program_ini.h"

#include <utility>

namespace {

constexpr double kDefaultFillThreshold = 0.05;

std::vector<std::pair<long, long>> GroupPairs(const std::vector<std::pair<int, int>>& groups) {
    return {groups.begin(), groups.end()};
}

} // namespace

// Undo and redraw -----------------------------------------------------------------------------

void UndoStart() {
    host::Run([](TForm1& form) { form.CadBasis.UndoStart(); });
}

void UndoStop() {
    host::Run([](TForm1& form) {
        form.CadBasis.UndoStop();
        DocumentModified = true;
    });
}

bool DoUndo() {
    return host::Call(
        false, [](TForm1& form) { return form.CadBasis.DoUndo(form.CadBasis.EditableProps()); });
}

bool DoRedo() {
    return host::Call(
        false, [](TForm1& form) { return form.CadBasis.DoRedo(form.CadBasis.EditableProps()); });
}

void DoAfterProcesses() {
    host::Run([](TForm1& form) {
        host::DrawPreviewList(form);
        form.TreeViewRedraw();
        form.UpdateUndoRedoActions();
    });
}

void DoForceRedraw() {
    host::Run([](TForm1& form) { form.CadView->ForceRedraw(); });
}

// Deleting, moving, filling --------------------------------------------------------------------

bool DeleteSelectedGeoms() {
    return host::Call(false, [](TForm1& form) {
        return form.CadBasis.DeleteSelectedGeoms(form.CadBasis.EditableProps());
    });
}

bool DeleteTargetGeoms() {
    return host::Call(false, [](TForm1& form) {
        return form.CadBasis.DeleteTargetGeoms(form.CadBasis.EditableProps());
    });
}

int MoveObjects(int& board, int& layer, double& x0, double& y0, double& x1, double& y1,
                int aperture, bool move, int copies, bool convert) {
    return host::Call(0, [&](TForm1& form) {
        return form.CadBasis.MoveSelection(board, layer, x0, y0, x1, y1, aperture, move, copies,
                                           convert, form.CadBasis.EditableProps())
                   ? 1
                   : 0;
    });
}

int FillInSelectedGeoms() {
    host::Run([](TForm1& form) {
        double threshold = kDefaultFillThreshold;
        mware::GetIniValueDouble("SystemDefine", "CORRECT_DXF_PARAM_THRESHOLD", threshold);
        form.CadBasis.FillAlternateLoops(threshold, form.CadBasis.EditableProps());
        form.CadBasis.registered_geoms.clear();
    });
    return 0;
}

void GetGeometryPolygon(const cutils::TutilsPath& path, double& width,
                        std::vector<cutils::TutilsPath>& out) {
    try {
        if (!path.vertices.empty())
            cutils::geom_stroke_outlines(path, width, out);
    } catch (...) {
    }
}

void ClearIFGeoms(TPathPairs& list) {
    list.clear();
}

// Adding figures -------------------------------------------------------------------------------

bool AddGeometries(const TPathPairs& paths, bool& to_current_layer) {
    return host::Call(false, [&](TForm1& form) {
        return to_current_layer
                   ? form.CadBasis.AddPathsToLayer(paths, form.TreePanel->currentBoardHandle,
                                                   form.TreePanel->currentLayerHandle,
                                                   form.CadBasis.EditableProps())
                   : form.CadBasis.AddPathsToTheirLayers(paths, form.CadBasis.EditableProps());
    });
}

bool AddGeometriesByHandle(const TPathPairs& paths, int board, int layer, int) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddPathsToLayer(paths, board, layer, form.CadBasis.EditableProps());
    });
}

bool AddGeometriesByHandleEx(const TPathPairs& paths,
                             const std::vector<std::pair<int, int>>& groups, int board, int layer,
                             int) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddPathsWithGroups(paths, GroupPairs(groups), board, layer,
                                                form.CadBasis.EditableProps());
    });
}

bool AddOpenPolyline(const TPointList& points) {
    return host::Call(false, [&](TForm1& form) {
        return !points.empty() && form.CadBasis.AddOpenPolyline(
                                      form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, points,
                                      form.FigurePenIndex(), form.CadBasis.EditableProps());
    });
}

bool AddOpenPolylineByHandle(int& board, int& layer, int aperture, const TPointList& points) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddOpenPolyline(board, layer, points, aperture,
                                             form.CadBasis.EditableProps());
    });
}

bool AddClosedPolyline(const TPointList& points, bool filled) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddClosedPolyline(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle,
                                               points, -1, filled, form.CadBasis.EditableProps());
    });
}

bool AddClosedPolylineByHandle(int& board, int& layer, const TPointList& points, bool filled) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddClosedPolyline(board, layer, points, -1, filled,
                                               form.CadBasis.EditableProps());
    });
}

bool AddFlashObject(double& x, double& y, bool negative) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddFlash(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, x, y,
                                      negative, form.FigurePenIndex(),
                                      form.CadBasis.EditableProps());
    });
}

bool AddFlashObjectWithIndex(double& x, double& y, int aperture, bool negative) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddFlash(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, x, y,
                                      negative, aperture, form.CadBasis.EditableProps());
    });
}

bool AddFlashObjectByHandle(int& board, int& layer, double& x, double& y, bool negative,
                            int aperture) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddFlash(board, layer, x, y, negative, aperture,
                                      form.CadBasis.EditableProps());
    });
}

bool AddTextObject(const mware::TTextObject& text) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddTextObject(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, text,
                                           form.CadBasis.EditableProps());
    });
}

bool AddTextObjectByHandle(int& board, int& layer, const mware::TTextObject& text) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddTextObject(board, layer, text, form.CadBasis.EditableProps());
    });
}

bool AddArcObject(double& cx, double& cy, double& radius, double& start, double& end) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddArc(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, cx, cy,
                                    radius, start, end, form.FigurePenIndex(),
                                    form.CadBasis.EditableProps());
    });
}

bool AddArcObjectByHandle(int& board, int& layer, double& cx, double& cy, double& radius,
                          double& start, double& end, int aperture) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddArc(board, layer, cx, cy, radius, start, end, aperture,
                                    form.CadBasis.EditableProps());
    });
}

bool AddArcObjectCoods(double& cx, double& cy, bool clockwise, double& radius, double& sx,
                       double& sy, double& ex, double& ey) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddArcByPoints(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, cx,
                                            cy, clockwise, radius, sx, sy, ex, ey,
                                            form.FigurePenIndex(), form.CadBasis.EditableProps());
    });
}

bool AddArcObjectCoodsByHandle(int& board, int& layer, double cx, double cy, bool clockwise,
                               double radius, double sx, double sy, double ex, double ey,
                               int aperture) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.AddArcByPoints(board, layer, cx, cy, clockwise, radius, sx, sy, ex, ey,
                                            aperture, form.CadBasis.EditableProps());
    });
}
