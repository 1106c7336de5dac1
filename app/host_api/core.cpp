// The host API's core document access: the machining paths of a layer opened in the process
// model, read element by element and highlighted in the view, and closed again; the measure
// line, the current model and its patterns, and the closed-loop correction.

#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"
#include "app/view_interaction.h"

#include "mware/loop_correction_driver.h"
#include "mware/prop_cad_queries.h"

namespace {

constexpr int kWhite = 0xFFFFFF;

} // namespace

void core_open_db(int& board, int& layer, bool solder_side, std::vector<mware::TToolPInfo>& out) {
    host::Run([&](TForm1& form) {
        const mware::Prop_Layer* record =
            mware::FindPropLayer(form.CadBasis.Props(), board, layer);
        if (record && !record->visible)
            form.CadBasis.SetLayerVisible(board, layer, true);
        form.CadBasis.ComputeProcessModel(board, layer, solder_side, out, 0);
        form.CadBasis.SelectProcessModel(true);
        form.ZoomWhole();
    });
}

int core_get_element(int& board, int& layer, int& object, unsigned element,
                     std::vector<cutils::TutilsPath>& out) {
    return host::Call(-1, [&](TForm1& form) {
        return form.CadBasis.GetProcessElement(board, layer, object, static_cast<int>(element),
                                               out);
    });
}

void core_start_draw(int& board, int& layer, int& object, unsigned element) {
    host::Run([&](TForm1& form) {
        form.CadView->DrawSelections(3, true);
        host::DrawDrawnElements(form, form.Interaction().highlightColour);
        form.CadBasis.StartHighlight(board, layer, object, static_cast<int>(element));
        form.CadView->DrawSelections(0, false);
    });
}

void core_set_draw_element(int& board, int& layer, int& object, unsigned element, int colour) {
    host::Run([&](TForm1& form) {
        form.CadBasis.AddDrawnElement(board, layer, object, static_cast<int>(element));
        form.Interaction().highlightColour = colour;
        host::DrawDrawnElements(form, colour);
    });
}

void core_unset_draw_element(int& board, int& layer, int& object, unsigned element) {
    host::Run([&](TForm1& form) {
        form.CadBasis.RemoveDrawnElement(board, layer, object, static_cast<int>(element));
        form.CadView->DrawUnSelectedOnBoth();
        form.CadView->DrawSelections(0, false);
        host::DrawDrawnElements(form, form.Interaction().highlightColour);
    });
}

void core_end_draw() {
    host::Run([](TForm1& form) { form.CadView->DrawSelections(3, true); });
}

void core_clear_draw_elements() {
    host::Run([](TForm1& form) {
        host::DrawDrawnElements(form, kWhite);
        form.CadBasis.ClearDrawnElements();
        form.CadView->DrawSelections(0, false);
    });
}

void core_clear_cam_objects() {
    host::Run([](TForm1& form) { form.CadBasis.ResetOptionMarks(); });
}

void core_close_db() {
    host::Run([](TForm1& form) {
        core_end_draw();
        form.CadBasis.CloseProcessModel();
        form.CadBasis.ResetOptionMarks();
        form.ZoomWhole();
    });
}

bool core_get_cam_flag() {
    return host::Call(false, [](TForm1& form) { return form.CadBasis.IsProcessModelCurrent(); });
}

void core_SetPointsLine(double& x1, double& y1, double& x2, double& y2) {
    host::Run([&](TForm1& form) {
        form.CadBasis.SetPointLine(cutils::TutilsLine(x1, y1, x2, y2));
    });
}

void core_UnSetPointsLine() {
    host::Run([](TForm1& form) { form.CadBasis.HidePointLine(); });
}

mware::db_cad2* core_GetDBCore() {
    return host::Call<mware::db_cad2*>(nullptr,
                                       [](TForm1& form) { return &form.CadBasis.CurrentModel(); });
}

int core_GetPatternsSize(int& board, int& layer) {
    return host::Call(0, [&](TForm1& form) {
        return form.CadBasis.CurrentLayerPatternCount(board, layer);
    });
}

bool core_GetPatterns(int& board, int& layer, mware::patterns_type& patterns) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.SwapInCurrentLayerPatterns(board, layer, patterns);
    });
}

int core_get_correct_dxf_errors(bool s1, bool s2, bool s3, bool s4, bool s5, bool s6, bool s7,
                                bool s8, bool s9, bool s10, double d1, double d2,
                                const mware::TProp_Cad&) {
    host::Run([&](TForm1& form) {
        mware::correction_switches switches;
        switches.breakings = s1;
        switches.overlyings = s2;
        switches.collisions = s3;
        switches.collisions2 = s4;
        switches.floatings = s5;
        switches.autofix = s6;
        switches.fillloops = s7;
        switches.arc_poly = s8;
        switches.showend = s9;
        switches.reduce2 = s10;
        switches.threshold = d1;
        switches.arcdelta = d2;
        mware::core_get_correct_dxf_errors(form.CadBasis, switches, form.CadBasis.EditableProps());
        form.CadBasis.registered_geoms.clear();
    });
    return 0;
}
