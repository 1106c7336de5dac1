#include "app/host_api/host_operations.h"

#include "app/aperture_pass.h"
#include "app/commands/command_registry.h"
#include "app/commands/view_commands.h"
#include "app/main_window.h"
#include "app/toolbar_boxes.h"
#include "app/view_interaction.h"
#include "app/view_selection_display.h"
#include "platform/sysutils.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

bool ObjectUnderPointer(TForm1& form, int& board, int& layer, int& object, int& element,
                        int& aperture) {
    const auto point = form.PlotBox1->ViewportToWindow(form.Interaction().pointerPixel.X,
                                                       form.Interaction().pointerPixel.Y);
    int found_board = 0, found_layer = 0, found_object = 0, found_element = -1, pen = aperture;
    if (!form.CadBasis.GetObjectUnderMouse(point.x(), point.y(), found_board, found_layer,
                                           found_object, found_element, pen))
        return false;
    board = found_board;
    layer = found_layer;
    object = found_object;
    element = found_element < 0 ? 0 : found_element;
    aperture = pen;
    return true;
}

int ClearList(TForm1& form, int mode, bool target) {
    if (target) {
        // The target list alone: DrawSelections draws the selection too, so draw it here.
        if (mode != 5) {
            const int draw_mode = mode == 1 ? 4 : mode == 3 ? 2 : mode;
            for (TCanvas* canvas : {form.PlotBox1->Canvas(), &form.CadView->OffscreenCanvas})
                view::DrawSelectedGeoms(form.PlotBox1, canvas, form.CadBasis, draw_mode, true);
            form.CadView->OffscreenCanvas.Flush();
            form.CadView->ShowViewChanges();
        }
        if (mode == 1 || mode == 3 || mode == 5)
            form.CadBasis.ClearTargetGeoms();
        return 0;
    }
    form.CadView->DrawSelections(mode, false);
    if (mode == 1 || mode == 3 || mode == 5)
        form.CadView->EnableMoveDelete(false);
    const int unselected = static_cast<int>(form.CadBasis.unselected_geoms.size());
    form.CadBasis.unselected_geoms.clear();
    return unselected;
}

int ListPaths(TForm1& form, int n, bool all, std::vector<TGeomStructure1>& out, bool target,
              bool elements) {
    if (n < 0) {
        out.clear();
        return 0;
    }
    const auto index = static_cast<std::size_t>(n);
    const bool done = elements ? form.CadBasis.GetSelectedElementPaths(index, all, out, target)
                               : form.CadBasis.GetSelectedPaths(index, all, out, target);
    if (!done)
        out.clear();
    return done ? 1 : 0;
}

void DrawPreviewList(TForm1& form) {
    for (TCanvas* canvas : {form.PlotBox1->Canvas(), &form.CadView->OffscreenCanvas})
        for (const mware::selected_geom& entry : form.CadBasis.registered_geoms)
            view::DrawEntryInLayerColours(form.PlotBox1, canvas, form.CadBasis, entry);
    form.CadView->OffscreenCanvas.Flush();
    form.CadView->RefreshFromBitmap();
    form.CadBasis.registered_geoms.clear();
}

} // namespace host

namespace host {

double UnitRatio(const TForm1& form) {
    const int index = form.DisplayUnitIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= form.CadView->unitFactors.size())
        return 1.0;
    return form.CadView->unitFactors[static_cast<std::size_t>(index)];
}

std::string FormatValue(const TForm1& form, double value) {
    return value > 1e8 ? FloatToStr(value) : form.FormatedNumber(value);
}

} // namespace host

namespace host {

void DrawLists(TForm1& form, int mode) {
    const int draw_mode = mode >= 0 && mode <= 4 ? mode : 0;
    for (TCanvas* canvas : {form.PlotBox1->Canvas(), &form.CadView->OffscreenCanvas}) {
        view::DrawSelectedGeoms(form.PlotBox1, canvas, form.CadBasis, draw_mode, false);
        view::DrawSelectedGeoms(form.PlotBox1, canvas, form.CadBasis, draw_mode, true);
    }
    form.CadView->OffscreenCanvas.Flush();
    form.CadView->ShowViewChanges();
}

void SystemColours(const TForm1& form, int& grid, int& grouping, int& rubber_band,
                   int& background, int& frame) {
    std::vector<mware::TColor> palette;
    mware::TSystemColorIndex indexes;
    form.CadBasis.GetSystemColors(palette, indexes);
    const auto colour = [&palette](int index, int& out) {
        if (index >= 0 && static_cast<std::size_t>(index) < palette.size())
            out = palette[static_cast<std::size_t>(index)];
    };
    colour(indexes.grid, grid);
    colour(indexes.selection, grouping);
    colour(indexes.rubber_band, rubber_band);
    colour(indexes.background, background);
    colour(indexes.marks, frame);
}

bool SetBackgroundPicture(TForm1& form, const QImage& picture, double x, double y, double size,
                          int pixels) {
    if (pixels <= 0 || picture.isNull())
        return false;
    const QImage pixels32 = picture.convertToFormat(QImage::Format_ARGB32);
    mware::TBackgroundPicture& background = form.CadBasis.background_picture;
    background.width = pixels32.width();
    background.height = pixels32.height();
    background.pixels.resize(static_cast<std::size_t>(background.width) * background.height);
    for (int row = 0; row < background.height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(pixels32.constScanLine(row));
        std::copy(line, line + background.width,
                  background.pixels.begin() + static_cast<std::ptrdiff_t>(row) * background.width);
    }
    background.reference_pixels = pixels;
    background.reference_length = size;
    background.ApplyScale();
    background.mode = 2;
    background.x = x;
    background.y = y;
    return true;
}

void ClearBackgroundPicture(TForm1& form) {
    mware::TBackgroundPicture& background = form.CadBasis.background_picture;
    background.pixels.clear();
    background.width = 0;
    background.height = 0;
}

} // namespace host

namespace host {

namespace {

constexpr int kToolTable1Board = 1;
constexpr int kToolTable3Board = 3;
constexpr int kSingleApertureBoard = 4;
constexpr int kArtworkBoard = 5;
constexpr int kDrillBoard = 9;

bool HasConditionTable(int board_type) {
    return board_type == kArtworkBoard || board_type == kDrillBoard ||
           board_type == kToolTable1Board || board_type == kToolTable3Board;
}

} // namespace

bool ReplaceApertureTable(TForm1& form, int board, const std::vector<cutils::TAperture>& table) {
    bool found = false;
    form.CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& record : props.boards) {
            if (record.handle != board)
                continue;
            found = true;
            if (record.board_type == kSingleApertureBoard) {
                cutils::TAperture only;
                only.kind = cutils::apCircle;
                record.apertures.assign(1, only);
            } else {
                record.apertures = table;
            }
            record.apertures_changed = true;
            if (HasConditionTable(record.board_type)) {
                TakeBoardConditions(record, form.Conditions, form.TransCondition);
                form.Conditions.MakeApertureTables();
                form.ConditionsChanged = true;
            }
        }
    });
    form.Boxes->RebuildApertures();
    return found;
}

const std::vector<double>* ConditionTable(TForm1& form, int table) {
    switch (table) {
    case 1: return &form.Conditions.Outlines;
    case 2: return &form.Conditions.Holes;
    case 3: return &form.Conditions.OutwardForms;
    default: return nullptr;
    }
}

const std::vector<double>* FirstToolTable(TForm1& form) {
    for (const mware::Prop_Board& board : form.CadBasis.Props().boards) {
        if (board.board_type == kDrillBoard)
            return &form.Conditions.Holes;
        if (board.board_type == kToolTable1Board)
            return &form.Conditions.Outlines;
        if (board.board_type == kToolTable3Board)
            return &form.Conditions.OutwardForms;
    }
    return nullptr;
}

} // namespace host

namespace host {

void ShowNarrowSpot(TForm1& form, double x1, double y1, double x2, double y2, int object_a,
                    int element_a, int object_b, int element_b, double px1, double py1,
                    double px2, double py2) {
    const double d = std::fabs(x1 - x2);
    if (d < 0.001)
        return;
    const double m = 0.1 * d;
    const double f = form.DisplayUnitRatio(); // display units to millimetres
    form.CadView->DeleteAllCrossPoints();
    form.CadBasis.HidePointLine();
    try {
        form.Registry->Family<ViewCommands>().ZoomToRect((x1 - m) * f, (y1 - m) * f, (x2 + m) * f,
                                                         (y2 + m) * f);
    } catch (...) {
        // The spot is still selected and marked where the view stands.
    }
    ClearList(form, 3, false);
    int board = form.TreePanel->currentBoardHandle, layer = form.TreePanel->currentLayerHandle;
    if (object_a == object_b) {
        form.CadBasis.ToggleSelectionByHandle(board, layer, object_a, -1);
    } else {
        form.CadBasis.ToggleSelectionByHandle(board, layer, object_a, element_a);
        form.CadBasis.ToggleSelectionByHandle(board, layer, object_b, element_b);
    }
    form.CadView->ForceRedraw();
    form.CadView->DrawSelections(0, false);
    form.CadView->AddCrossPoint("1", px1 * f, py1 * f);
    form.CadView->AddCrossPoint("1", px2 * f, py2 * f);
    form.CadBasis.SetPointLine(cutils::TutilsLine(px1 * f, py1 * f, px2 * f, py2 * f));

}

void DrawDrawnElements(TForm1& form, int colour) {
    const mware::TProcessModelState& state = form.CadBasis.process_state;
    for (TCanvas* canvas : {form.PlotBox1->Canvas(), &form.CadView->OffscreenCanvas}) {
        for (std::size_t object = 0; object < state.drawn.size(); ++object) {
            const auto* pattern = form.CadBasis.CurrentModelPattern(
                state.board_handle, state.layer_handle, static_cast<int>(object));
            if (pattern == nullptr)
                continue;
            for (int element : state.drawn[object])
                view::DrawEntryFigure(form.PlotBox1, canvas, form.CadBasis, *pattern, element,
                                      colour, colour);
        }
    }
    form.CadView->OffscreenCanvas.Flush();
    form.CadView->ShowViewChanges();
}

} // namespace host
