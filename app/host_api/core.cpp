// The host API's core document access: the machining paths of a layer opened in the process
// model, read element by element and highlighted in the view, and closed again; the measure
// line, the current model and its patterns, and the closed-loop correction.

#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"
#include "app/view_interaction.h"

#include "app/cad_view_panel.h"
#include "mware/loop_correction_driver.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad_queries.h"

namespace {

// All three colour bytes are full, so the value is white whichever order red and blue are stored
// in.
constexpr int kWhite = 0xFFFFFF;

} // namespace

// Opens the machining paths of one layer: the process model is computed into out, made the current
// one and shown whole. core_close_db is the counterpart that closes the model again.
void core_open_db(int& board, int& layer, bool solder_side, std::vector<mware::TToolPInfo>& out) {
    host::Run([&](HostWindow& window) {
        const mware::Prop_Layer* record =
            mware::FindPropLayer(window.Database().Props(), board, layer);
        // A hidden layer is switched on first. A layer missing from the snapshot skips only this
        // step; the computation is still asked for.
        if (record && !record->visible)
            window.Database().SetLayerVisible(board, layer, true);
        window.Database().ComputeProcessModel(board, layer, solder_side, out, 0);
        window.Database().SelectProcessModel(true);
        window.ZoomWhole();
    });
}

// The element number is unsigned for the plug-in but int in the database, hence the cast. -1 is
// the answer without a main window.
int core_get_element(int& board, int& layer, int& object, unsigned element,
                     std::vector<cutils::TutilsPath>& out) {
    return host::Call(-1, [&](HostWindow& window) {
        return window.Database().GetProcessElement(board, layer, object, static_cast<int>(element),
                                                   out);
    });
}

// The elements already marked as drawn are repainted in the stored colour before the new element's
// highlight starts. The closing DrawSelections call comes after StartHighlight, once the new
// highlight is set.
void core_start_draw(int& board, int& layer, int& object, unsigned element) {
    host::Run([&](HostWindow& window) {
        window.View().DrawSelections(3, true);
        host::DrawDrawnElements(window, window.Interaction().highlightColour);
        window.Database().StartHighlight(board, layer, object, static_cast<int>(element));
        window.View().DrawSelections(0, false);
    });
}

// The colour is stored for all drawn elements together, not for each one. Adding a first element
// in red and a second in green repaints both in green, and core_start_draw and
// core_unset_draw_element go on using green.
void core_set_draw_element(int& board, int& layer, int& object, unsigned element, int colour) {
    host::Run([&](HostWindow& window) {
        window.Database().AddDrawnElement(board, layer, object, static_cast<int>(element));
        window.Interaction().highlightColour = colour;
        host::DrawDrawnElements(window, colour);
    });
}

void core_unset_draw_element(int& board, int& layer, int& object, unsigned element) {
    host::Run([&](HostWindow& window) {
        // Removed before the repaint at the end, which would otherwise draw this element again in
        // the highlight colour.
        window.Database().RemoveDrawnElement(board, layer, object, static_cast<int>(element));
        window.View().DrawUnSelectedOnBoth();
        window.View().DrawSelections(0, false);
        host::DrawDrawnElements(window, window.Interaction().highlightColour);
    });
}

// Makes the same DrawSelections call that core_start_draw begins with; the list of drawn elements
// is not touched.
void core_end_draw() {
    host::Run([](HostWindow& window) { window.View().DrawSelections(3, true); });
}

void core_clear_draw_elements() {
    host::Run([](HostWindow& window) {
        // The white pass must come before the list is cleared, because DrawDrawnElements has
        // nothing left to paint over afterwards.
        host::DrawDrawnElements(window, kWhite);
        window.Database().ClearDrawnElements();
        window.View().DrawSelections(0, false);
    });
}

void core_clear_cam_objects() {
    host::Run([](HostWindow& window) { window.Database().ResetOptionMarks(); });
}

// The highlight is ended while the process model is still open; only then is the model closed, the
// marks reset and the view fitted again.
void core_close_db() {
    host::Run([](HostWindow& window) {
        core_end_draw();
        window.Database().CloseProcessModel();
        window.Database().ResetOptionMarks();
        window.ZoomWhole();
    });
}

bool core_get_cam_flag() {
    return host::Call(false,
                      [](HostWindow& window) { return window.Database().IsProcessModelCurrent(); });
}

void core_SetPointsLine(double& x1, double& y1, double& x2, double& y2) {
    host::Run([&](HostWindow& window) {
        window.Database().SetPointLine(cutils::TutilsLine(x1, y1, x2, y2));
    });
}

void core_UnSetPointsLine() {
    host::Run([](HostWindow& window) { window.Database().HidePointLine(); });
}

// Hands out the database's own model, not a copy: the caller must not delete it, and changes made
// through the pointer act on the document. Null without a main window.
mware::db_cad2* core_GetDBCore() {
    return host::Call<mware::db_cad2*>(
        nullptr, [](HostWindow& window) { return &window.Database().CurrentModel(); });
}

int core_GetPatternsSize(int& board, int& layer) {
    return host::Call(0, [&](HostWindow& window) {
        return window.Database().CurrentLayerPatternCount(board, layer);
    });
}

bool core_GetPatterns(int& board, int& layer, mware::patterns_type& patterns) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().SwapInCurrentLayerPatterns(board, layer, patterns);
    });
}

// Runs the drawing correction with switches given by position. The result is 0 in every case, also
// without a main window, so it says nothing about what was corrected.
int core_get_correct_dxf_errors(bool s1, bool s2, bool s3, bool s4, bool s5, bool s6, bool s7,
                                bool s8, bool s9, bool s10, double d1, double d2,
                                const mware::TProp_Cad&) {
    host::Run([&](HostWindow& window) {
        mware::correction_switches switches;
        // The ten switches are all bool, so the compiler does not notice two that are exchanged:
        // s3 is collisions, s4 is collisions2, and s10 is reduce2.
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
        mware::core_get_correct_dxf_errors(window.Database(), switches);
        // Emptied after the run so that its entries do not carry over into a later command;
        // FillInSelectedGeoms does the same.
        window.Database().registered_geoms.clear();
    });
    return 0;
}
