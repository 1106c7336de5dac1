// Full circles with the current aperture as pen: by centre and a typed radius, by centre and a
// point on the circle, and through three points. A circle is stored as an arc from 0 to 2 pi.

#include <cmath>

#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"
#include "app/figure_commands.h"
#include "app/main_window.h"
#include "app/view_interaction.h"

namespace {

constexpr double kFullTurn = 2 * cutils::kPi;

} // namespace

void TForm1::AddRadiusCircleExecute(TObject*) {
    RunFigureCommand(*Action("AddRadiusCircle"), &figureEntryActive,
                     [this] { return RadiusCircleAttempt(); });
}

void TForm1::AddCenterCircleExecute(TObject*) {
    RunFigureCommand(*Action("AddCenterCircle"), &figureEntryActive,
                     [this] { return CenterCircleAttempt(); });
}

void TForm1::Add3ptCircleExecute(TObject*) {
    RunFigureCommand(*Action("Add3ptCircle"), &figureEntryActive,
                     [this] { return ThreePointCircleAttempt(); });
}

// Callers pass a radius above zero. The step captures by reference, so it has to run before this
// call returns.
void TForm1::AddCircleStep(const point2& centre, double radius) {
    AddFigureStep([&] {
        CadBasis.AddArc(currentBoardHandle, currentLayerHandle, centre.x(), centre.y(), radius, 0,
                        kFullTurn, FigurePenIndex(), PropCad);
    });
}

// True after a cancelled pick or a finished entry. False for the other pick results, and when the
// radius entry was left with a stop request pending, which TakeStopRequest clears as it reads it.
bool TForm1::RadiusCircleAttempt() {
    point2 centre;
    const FigurePick pick = PickAnchor(2055, "1", true, 3, centre);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    double radius = 0;
    // The radius is typed in the display unit; the bar gives millimetres.
    if (!AskNumericValue("Form14TitleBarRadius", "", DisplayUnitIndex(), radius))
        return !TakeStopRequest();
    // Zero or a negative radius adds no circle, yet the attempt still returns true.
    if (radius > 0)
        AddCircleStep(centre, radius);
    return true;
}

bool TForm1::CenterCircleAttempt() {
    point2 centre;
    const FigurePick first = PickAnchor(2055, "1", true, 3, centre);
    if (first != FigurePick::Picked)
        return first == FigurePick::Cancelled;
    point2 on;
    const FigurePick second = PickNextPoint(2056, "2", true, on);
    // Cleared before the result is looked at, so a pick that fails does not leave the mode on.
    NumericEntryMode = false;
    if (second != FigurePick::Picked)
        return second == FigurePick::Cancelled;
    const double radius = cutils::calc_distance(centre.x(), centre.y(), on.x(), on.y());
    // Picking the centre again gives radius 0 and no circle; centre (0, 0) and point (3, 4) give
    // radius 5.
    if (radius > 0) {
        DeleteAllCrossPoints();
        AddCircleStep(centre, radius);
    }
    return true;
}

bool TForm1::ThreePointCircleAttempt() {
    point2 p[3];
    const FigurePick pick = PickThreePoints({2048, 2049, 2050}, 8, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    double cx = 0, cy = 0, r = 0;
    DeleteAllCrossPoints();
    // Three points on one line have no circle and add nothing. The points (1, 0), (0, 1) and (-1,
    // 0) give centre (0, 0) and radius 1.
    if (cutils::geom_get_circle_3points(p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(),
                                        cx, cy, r))
        AddCircleStep(point2(cx, cy), r);
    return true;
}

// All of p is valid only when the result is Picked. Cancelled can come from the first or second
// point, but not from the third, which leads back to the second.
TForm1::FigurePick TForm1::PickThreePoints(const std::array<int, 3>& prompts, int rubber_kind,
                                           point2 (&p)[3]) {
    const FigurePick first = PickFigurePoint(prompts[0], "1", true, p[0]);
    if (first != FigurePick::Picked)
        return first;
    for (;;) {
        const FigurePick second = PickFigurePoint(prompts[1], "2", true, p[1]);
        if (second != FigurePick::Picked)
            return second;
        // A second point equal to the first cannot define a curve, so its mark is removed and it
        // is asked again.
        if (same_point(p[1], p[0])) {
            DeleteCrossPointsByLabel("2");
            continue;
        }
        // The rubber band during the third pick needs both points. They are set in each round
        // because the second may have changed, and the kind goes back to 0 whatever the pick
        // returns.
        Interaction().rubberKind = rubber_kind;
        Interaction().rubberFirst = p[0];
        Interaction().rubberSecond = p[1];
        const FigurePick third = PickNextPoint(prompts[2], "", false, p[2]);
        Interaction().rubberKind = 0;
        if (third != FigurePick::Cancelled)
            return third;
        // The right button at the third point asks the second one again.
        DeleteCrossPointsByLabel("2");
    }
}
