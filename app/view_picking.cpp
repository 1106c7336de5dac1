// The selection drawn for the picks: shown as selected, given back its layer colours or erased,
// on the view and the bitmap alike, and the just-unselected geometries in their colours.

#include "app/cad_view_panel.h"
#include "app/view_selection_display.h"

void CadViewPanel::DrawSelectionOnBoth(int mode, bool withTarget) {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas}) {
        view::DrawSelectedGeoms(PlotBox1, canvas, database_, mode, false);
        if (withTarget)
            view::DrawSelectedGeoms(PlotBox1, canvas, database_, mode, true);
    }
    OffscreenCanvas.Flush();
}

void CadViewPanel::DrawSelections(int mode, bool withTarget) {
    if (mode != 5) {
        DrawSelectionOnBoth(mode == 1 ? 4 : mode == 3 ? 2 : mode, withTarget);
        ShowViewChanges();
    }
    if (mode == 1 || mode == 3 || mode == 5) {
        database_.ClearSelectedGeoms();
        if (withTarget)
            database_.ClearTargetGeoms();
    }
}

void CadViewPanel::DrawUnSelectedOnBoth() {
    if (database_.unselected_geoms.empty())
        return;
    view::DrawUnSelectedGeoms(PlotBox1, PlotBox1->Canvas(), database_);
    view::DrawUnSelectedGeoms(PlotBox1, &OffscreenCanvas, database_);
    OffscreenCanvas.Flush();
    database_.CommitUnselected();
    ShowViewChanges();
}

void CadViewPanel::ShowTargets() {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawSelectedGeoms(PlotBox1, canvas, database_, 0, true);
    OffscreenCanvas.Flush();
    ShowViewChanges();
}

void CadViewPanel::EraseSelectionMarks() {
    DrawSelectionOnBoth(4, true);
}
