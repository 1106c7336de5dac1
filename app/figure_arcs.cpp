// Arcs with the current aperture as pen: through three picked points, start, end and a point
// on the way (AddArc3ptMid) or start, a point on the way and the end (AddArc3ptEnd); and from
// one point to another with a typed radius, chosen among the arcs that fit (AddArc2ptR).

#include <cmath>

#include "Utils/geom_nearest.h"
#include "app/figure_commands.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/sysutils.h"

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
    RunFigureCommand(*Action("AddArc3ptMid"), &figureEntryActive,
                     [this] { return ThreePointArcAttempt(true); });
}

void TForm1::AddArc3ptEndExecute(TObject*) {
    RunFigureCommand(*Action("AddArc3ptEnd"), &figureEntryActive,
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

// Two points and a radius ---------------------------------------------------------------------

void TForm1::AddArc2ptRExecute(TObject*) {
    RunFigureCommand(*Action("AddArc2ptR"), &figureEntryActive,
                     [this] { return TwoPointRadiusArcAttempt(); });
}

bool TForm1::AskArcRadius(double least, double& radius) {
    std::string entry;
    for (;;) {
        double typed = 0;
        if (!AskNumericValue("Form14TitleBarRadius", entry, DisplayUnitIndex(), typed))
            return false;
        if (typed >= least) {
            radius = typed;
            return true;
        }
        // Too small: the least radius is proposed in the display unit.
        ShowTableMessage(1066);
        entry = LengthText(least);
    }
}

bool TForm1::TwoPointRadiusArcAttempt() {
    point2 p1, p2;
    FigurePick pick = PickFigurePoint(2048, "1", true, p1);
    if (pick != FigurePick::Picked) {
        DeleteAllCrossPoints();
        return pick == FigurePick::Cancelled;
    }
    do {
        pick = PickFigurePoint(2049, "2", true, p2);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
        if (same_point(p1, p2))
            DeleteCrossPointsByLabel("2");
    } while (same_point(p1, p2));
    // The least radius as the text of half the distance, read back.
    const double least = StrToFloat(FloatToStr(std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) / 2));
    double radius = heldArcRadius;
    if (radius == 0 && !AskArcRadius(least, radius))
        return true;
    heldArcRadius = radius;
    const int made =
        CadBasis.MakeArc2ptRCandidates(p1.x(), p1.y(), p2.x(), p2.y(), radius, currentBoardHandle,
                                       currentLayerHandle, FigurePenIndex());
    if (made > 0) {
        Interaction().candidateKinds.assign(CadBasis.preview_geoms.size(), 2);
        int chosen = -1;
        if (Interaction().ChoosePreviewCandidate(chosen)) {
            DrawSelections(4, true);
            AddFigureStep([&] { CadBasis.ApplyCandidate(chosen, PropCad); });
        }
        heldArcRadius = 0;
    }
    Interaction().candidateKinds.clear();
    CadBasis.EndCandidateChoice();
    CadBasis.ClearPreviewGeoms();
    DeleteAllCrossPoints();
    return true;
}
