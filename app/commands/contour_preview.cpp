#include "app/commands/contour_preview.h"

#include "app/commands/view_commands.h"
#include "mware/contour_view.h"

void ContourPreview::ViewContoureLayer(int kind, const std::vector<std::pair<long, long>>& layers,
                                       bool side) {
    editing_.DrawSelections(3, true);
    context_.database.BuildContourView(kind, layers, side);
    const bool mirrored = mware::ContourViewMirrored(kind, side);
    if (viewMirror != mirrored) {
        MirrorViewRegion();
        viewMirror = mirrored;
    }
    window_.EnableLayerTree(false);
    context_.view.RedrawView();
}

void ContourPreview::StopViewContoureLayer() {
    context_.database.CloseProcessModel();
    window_.EnableLayerTree(true);
    if (viewMirror) {
        MirrorViewRegion();
        viewMirror = false;
    }
    context_.view.RedrawView();
}

void ContourPreview::MirrorViewRegion() {
    Usrvcl::point2 a, b;
    views_.ViewCorners(a, b);
    views_.ZoomToRect(-a.x(), a.y(), -b.x(), b.y());
}
