// Straight figures with the current aperture as pen: runs of connected segments, each stored as
// its own two-point open chain (so each is undone on its own), and axis-parallel rectangles
// from two opposite corners, stored as one open chain of five points back to the start.

#include "app/figure_commands.h"
#include "app/main_window.h"
#include "app/view_interaction.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

// The five corners of the rectangle over two opposite corners, beginning at the first and
// running through (first x, second y).
Corners rectangle_corners(const Usrvcl::point2& a, const Usrvcl::point2& b) {
    return {{a.x(), a.y()}, {a.x(), b.y()}, {b.x(), b.y()}, {b.x(), a.y()}, {a.x(), a.y()}};
}

} // namespace

void TForm1::AddSLinesExecute(TObject*) {
    RunFigureCommand(*Action("AddSLines"), &figureEntryActive, [this] { return LineRunAttempt(); });
}

void TForm1::AddRectangleExecute(TObject*) {
    RunFigureCommand(*Action("AddRectangle"), &figureEntryActive, [this] { return RectangleAttempt(); });
}

bool TForm1::LineRunAttempt() {
    point2 last;
    const FigurePick first = PickAnchor(2051, "1", true, 1, last);
    if (first != FigurePick::Picked)
        return first == FigurePick::Cancelled;
    for (;;) {
        point2 next;
        const FigurePick pick = PickNextPoint(2052, "2", false, next);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
        if (same_point(next, last))
            continue;
        DeleteAllCrossPoints();
        const Corners segment{{last.x(), last.y()}, {next.x(), next.y()}};
        AddFigureStep([&] {
            CadBasis.AddOpenPolyline(currentBoardHandle, currentLayerHandle, segment,
                                     FigurePenIndex(), PropCad);
        });
        AddCrossPoint("2", next.x(), next.y());
        last = next;
        Interaction().rubberFirst = last;
    }
}

bool TForm1::RectangleAttempt() {
    point2 first;
    const FigurePick start = PickAnchor(2053, "", false, 4, first);
    if (start != FigurePick::Picked)
        return start == FigurePick::Cancelled;
    point2 second;
    do {
        const FigurePick pick = PickNextPoint(2054, "", false, second);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
    } while (same_point(second, first));
    AddFigureStep([&] {
        CadBasis.AddOpenPolyline(currentBoardHandle, currentLayerHandle,
                                 rectangle_corners(first, second), FigurePenIndex(), PropCad);
    });
    return true;
}
