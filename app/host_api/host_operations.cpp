#include "app/host_api/host_operations.h"
#include "app/host_api/host_window.h"

#include "app/cad_view_panel.h"
#include "app/layer_tree_panel.h"
#include "app/view_interaction.h"
#include "app/view_selection_display.h"
#include "mware/mware_basis.h"
#include "platform/sysutils.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

bool ObjectUnderPointer(HostWindow& window, int& board, int& layer, int& object, int& element,
                        int& aperture) {
    const auto point = window.View().PlotBox1->ViewportToWindow(
        window.Interaction().pointerPixel.X, window.Interaction().pointerPixel.Y);
    int found_board = 0, found_layer = 0, found_object = 0, found_element = -1, pen = aperture;
    if (!window.Database().GetObjectUnderMouse(point.x(), point.y(), found_board, found_layer,
                                               found_object, found_element, pen))
        return false;
    board = found_board;
    layer = found_layer;
    object = found_object;
    element = found_element < 0 ? 0 : found_element;
    aperture = pen;
    return true;
}

int ClearList(HostWindow& window, int mode, bool target) {
    if (target) {
        // The target list alone: DrawSelections draws the selection too, so draw it here.
        if (mode != 5) {
            const int draw_mode = mode == 1 ? 4 : mode == 3 ? 2 : mode;
            for (TCanvas* canvas :
                 {window.View().PlotBox1->Canvas(), &window.View().OffscreenCanvas})
                view::DrawSelectedGeoms(window.View().PlotBox1, canvas, window.Database(),
                                        draw_mode, true);
            window.View().OffscreenCanvas.Flush();
            window.View().ShowViewChanges();
        }
        if (mode == 1 || mode == 3 || mode == 5)
            window.Database().ClearTargetGeoms();
        return 0;
    }
    window.View().DrawSelections(mode, false);
    if (mode == 1 || mode == 3 || mode == 5)
        window.View().EnableMoveDelete(false);
    const int unselected = static_cast<int>(window.Database().unselected_geoms.size());
    window.Database().unselected_geoms.clear();
    return unselected;
}

int ListPaths(HostWindow& window, int n, bool all, std::vector<TGeomStructure1>& out, bool target,
              bool elements) {
    if (n < 0) {
        out.clear();
        return 0;
    }
    const auto index = static_cast<std::size_t>(n);
    const bool done = elements ? window.Database().GetSelectedElementPaths(index, all, out, target)
                               : window.Database().GetSelectedPaths(index, all, out, target);
    if (!done)
        out.clear();
    return done ? 1 : 0;
}

void DrawPreviewList(HostWindow& window) {
    for (TCanvas* canvas : {window.View().PlotBox1->Canvas(), &window.View().OffscreenCanvas})
        for (const mware::selected_geom& entry : window.Database().registered_geoms)
            view::DrawEntryInLayerColours(window.View().PlotBox1, canvas, window.Database(), entry);
    window.View().OffscreenCanvas.Flush();
    window.View().RefreshFromBitmap();
    window.Database().registered_geoms.clear();
}

} // namespace host

namespace host {

double UnitRatio(HostWindow& window) {
    const int index = window.DisplayUnitIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= window.View().unitFactors.size())
        return 1.0;
    return window.View().unitFactors[static_cast<std::size_t>(index)];
}

std::string FormatValue(HostWindow& window, double value) {
    return value > 1e8 ? FloatToStr(value) : window.FormatedNumber(value);
}

} // namespace host

namespace host {

void DrawLists(HostWindow& window, int mode) {
    const int draw_mode = mode >= 0 && mode <= 4 ? mode : 0;
    for (TCanvas* canvas : {window.View().PlotBox1->Canvas(), &window.View().OffscreenCanvas}) {
        view::DrawSelectedGeoms(window.View().PlotBox1, canvas, window.Database(), draw_mode,
                                false);
        view::DrawSelectedGeoms(window.View().PlotBox1, canvas, window.Database(), draw_mode, true);
    }
    window.View().OffscreenCanvas.Flush();
    window.View().ShowViewChanges();
}

void SystemColours(HostWindow& window, int& grid, int& grouping, int& rubber_band, int& background,
                   int& frame) {
    std::vector<mware::TColor> palette;
    mware::TSystemColorIndex indexes;
    window.Database().GetSystemColors(palette, indexes);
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

bool SetBackgroundPicture(HostWindow& window, const QImage& picture, double x, double y,
                          double size, int pixels) {
    if (pixels <= 0 || picture.isNull())
        return false;
    const QImage pixels32 = picture.convertToFormat(QImage::Format_ARGB32);
    mware::TBackgroundPicture& background = window.Database().background_picture;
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

void ClearBackgroundPicture(HostWindow& window) {
    mware::TBackgroundPicture& background = window.Database().background_picture;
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

bool ReplaceApertureTable(HostWindow& window, int board,
                          const std::vector<cutils::TAperture>& table) {
    bool found = false;
    window.Database().EditProps([&](mware::TProp_Cad& props) {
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
                window.TakeBoardConditions(record);
                window.Conditions().MakeApertureTables();
                window.MarkConditionsChanged();
            }
        }
    });
    window.RebuildApertureCombo();
    return found;
}

const std::vector<double>* ConditionTable(HostWindow& window, int table) {
    switch (table) {
    case 1:
        return &window.Conditions().Outlines;
    case 2:
        return &window.Conditions().Holes;
    case 3:
        return &window.Conditions().OutwardForms;
    default:
        return nullptr;
    }
}

const std::vector<double>* FirstToolTable(HostWindow& window) {
    for (const mware::Prop_Board& board : window.Database().Props().boards) {
        if (board.board_type == kDrillBoard)
            return &window.Conditions().Holes;
        if (board.board_type == kToolTable1Board)
            return &window.Conditions().Outlines;
        if (board.board_type == kToolTable3Board)
            return &window.Conditions().OutwardForms;
    }
    return nullptr;
}

} // namespace host

namespace host {

void ShowNarrowSpot(HostWindow& window, double x1, double y1, double x2, double y2, int object_a,
                    int element_a, int object_b, int element_b, double px1, double py1, double px2,
                    double py2) {
    const double d = std::fabs(x1 - x2);
    if (d < 0.001)
        return;
    const double m = 0.1 * d;
    const double f = window.DisplayUnitRatio(); // display units to millimetres
    window.View().DeleteAllCrossPoints();
    window.Database().HidePointLine();
    try {
        window.ZoomToRect((x1 - m) * f, (y1 - m) * f, (x2 + m) * f, (y2 + m) * f);
    } catch (...) {
        // The spot is still selected and marked where the view stands.
    }
    ClearList(window, 3, false);
    int board = window.Tree().currentBoardHandle, layer = window.Tree().currentLayerHandle;
    if (object_a == object_b) {
        window.Database().ToggleSelectionByHandle(board, layer, object_a, -1);
    } else {
        window.Database().ToggleSelectionByHandle(board, layer, object_a, element_a);
        window.Database().ToggleSelectionByHandle(board, layer, object_b, element_b);
    }
    window.View().ForceRedraw();
    window.View().DrawSelections(0, false);
    window.View().AddCrossPoint("1", px1 * f, py1 * f);
    window.View().AddCrossPoint("1", px2 * f, py2 * f);
    window.Database().SetPointLine(cutils::TutilsLine(px1 * f, py1 * f, px2 * f, py2 * f));
}

void DrawDrawnElements(HostWindow& window, int colour) {
    const mware::TProcessModelState& state = window.Database().process_state;
    for (TCanvas* canvas : {window.View().PlotBox1->Canvas(), &window.View().OffscreenCanvas}) {
        for (std::size_t object = 0; object < state.drawn.size(); ++object) {
            const auto* pattern = window.Database().CurrentModelPattern(
                state.board_handle, state.layer_handle, static_cast<int>(object));
            if (pattern == nullptr)
                continue;
            for (int element : state.drawn[object])
                view::DrawEntryFigure(window.View().PlotBox1, canvas, window.Database(), *pattern,
                                      element, colour, colour);
        }
    }
    window.View().OffscreenCanvas.Flush();
    window.View().ShowViewChanges();
}

} // namespace host
