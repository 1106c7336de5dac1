// The selection drawn for the picks: shown as selected, given back its layer colours or erased,
// on the view and the bitmap alike, and the just-unselected geometries in their colours.

#include "app/main_window.h"
#include "app/view_selection_display.h"

void TForm1::DrawSelections(int mode, bool withTarget) {
    if (mode != 5) {
        const int draw_mode = mode == 1 ? 4 : mode == 3 ? 2 : mode;
        for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas}) {
            view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, draw_mode, false);
            if (withTarget)
                view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, draw_mode, true);
        }
        OffscreenCanvas.Flush();
        ShowViewChanges();
    }
    if (mode == 1 || mode == 3 || mode == 5) {
        CadBasis.ClearSelectedGeoms();
        if (withTarget)
            CadBasis.ClearTargetGeoms();
    }
}

void TForm1::DrawUnSelectedOnBoth() {
    if (CadBasis.unselected_geoms.empty())
        return;
    view::DrawUnSelectedGeoms(PlotBox1, PlotBox1->Canvas(), CadBasis);
    view::DrawUnSelectedGeoms(PlotBox1, &OffscreenCanvas, CadBasis);
    OffscreenCanvas.Flush();
    CadBasis.CommitUnselected();
    ShowViewChanges();
}
