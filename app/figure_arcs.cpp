// Arcs through three picked points with the current aperture as pen: start, end and a point
// on the way (AddArc3ptMid), or start, a point on the way and the end (AddArc3ptEnd).

#include <cmath>

#include "Utils/geom_nearest.h"
#include "app/figure_commands.h"
#include "app/main_window.h"

bool arc_runs_clockwise(const Usrvcl::point2& centre, const Usrvcl::point2& start,
                        const Usrvcl::point2& middle, const Usrvcl::point2& end) {
    const auto angle = [&centre](const Usrvcl::point2& p) {
        return std::atan2(p.y() - centre.y(), p.x() - centre.x());
    };
    const double dm = angle(middle) - angle(start);
    const double de = angle(end) - angle(start);
    return (dm > 0 && de > 0 && dm >= de) || (dm <= 0 && (de > 0 || dm >= de));
}

void TForm1::AddArc3ptMidExecute(TObject*) {
    RunFigureCommand(*AddArc3ptMid, &figureEntryActive,
                     [this] { return ThreePointArcAttempt(true); });
}

void TForm1::AddArc3ptEndExecute(TObject*) {
    RunFigureCommand(*AddArc3ptEnd, &figureEntryActive,
                     [this] { return ThreePointArcAttempt(false); });
}

bool TForm1::ThreePointArcAttempt(bool middle_last) {
    point2 p[3];
    const FigurePick pick = middle_last ? PickThreePoints({2051, 2052, 2057}, 7, p)
                                        : PickThreePoints({2048, 2049, 2050}, 6, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    const point2& start = p[0];
    const point2& middle = middle_last ? p[2] : p[1];
    const point2& end = middle_last ? p[1] : p[2];
    double cx = 0, cy = 0, r = 0;
    // Points on one line make no arc, and no message.
    if (!cutils::geom_get_circle_3points(start.x(), start.y(), middle.x(), middle.y(), end.x(),
                                         end.y(), cx, cy, r))
        return true;
    const point2 centre(cx, cy);
    const bool clockwise = arc_runs_clockwise(centre, start, middle, end);
    DeleteAllCrossPoints();
    AddFigureStep([&] {
        CadBasis.AddArcByPoints(currentBoardHandle, currentLayerHandle, cx, cy, clockwise, r,
                                start.x(), start.y(), end.x(), end.y(), FigurePenIndex(), PropCad);
    });
    return true;
}
