// The contour preview of the main window: chosen layers and a machining layer shown from the
// database's preview model instead of the document, the layer tree off meanwhile. Layers seen
// from the board's other side come mirrored at the y axis, and the view follows them there, so
// that the same part of the board stays in view.

#include "app/main_window.h"
#include "mware/contour_view.h"

void TForm1::ViewContoureLayer(int kind, const std::vector<std::pair<long, long>>& layers,
                               bool side) {
    DrawSelections(3, true);
    CadBasis.BuildContourView(kind, layers, side);
    const bool mirrored = mware::ContourViewMirrored(kind, side);
    if (viewMirror != mirrored) {
        MirrorViewRegion();
        viewMirror = mirrored;
    }
    TreeView1->SetEnabled(false);
    ForceRedraw();
}

void TForm1::StopViewContoureLayer() {
    CadBasis.CloseProcessModel();
    TreeView1->SetEnabled(true);
    if (viewMirror) {
        MirrorViewRegion();
        viewMirror = false;
    }
    ForceRedraw();
}

void TForm1::MirrorViewRegion() {
    point2 a, b;
    ViewCorners(a, b);
    ZoomToRect(-a.x(), a.y(), -b.x(), b.y());
}
