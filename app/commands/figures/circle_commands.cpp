#include "app/commands/figures/circle_commands.h"

#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"

namespace {

constexpr double kFullTurn = 2 * cutils::kPi;

} // namespace

void CircleCommands::AddRadiusCircleExecute() {
    frame_.RunFigureCommand("AddRadiusCircle", &frame_.figureEntryActive,
                            [this] { return RadiusCircleAttempt(); });
}

void CircleCommands::AddCenterCircleExecute() {
    frame_.RunFigureCommand("AddCenterCircle", &frame_.figureEntryActive,
                            [this] { return CenterCircleAttempt(); });
}

void CircleCommands::Add3ptCircleExecute() {
    frame_.RunFigureCommand("Add3ptCircle", &frame_.figureEntryActive,
                            [this] { return ThreePointCircleAttempt(); });
}

void CircleCommands::AddCircleStep(const Usrvcl::point2& centre, double radius) {
    frame_.AddFigureStep([&] {
        frame_.Database().AddArc(frame_.Board(), frame_.Layer(), centre.x(), centre.y(), radius, 0,
                                 kFullTurn, frame_.FigurePenIndex());
    });
}

bool CircleCommands::RadiusCircleAttempt() {
    Usrvcl::point2 centre;
    const FigurePick pick = frame_.PickAnchor(2055, "1", true, 3, centre);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    CommandEditing& editing = frame_.Editing();
    double radius = 0;
    // The radius is typed in the display unit; the bar gives millimetres.
    if (!editing.AskNumericValue("Form14TitleBarRadius", "", editing.DisplayUnitIndex(), radius))
        return !editing.TakeStopRequest();
    if (radius > 0)
        AddCircleStep(centre, radius);
    return true;
}

bool CircleCommands::CenterCircleAttempt() {
    Usrvcl::point2 centre;
    const FigurePick first = frame_.PickAnchor(2055, "1", true, 3, centre);
    if (first != FigurePick::Picked)
        return first == FigurePick::Cancelled;
    Usrvcl::point2 on;
    const FigurePick second = frame_.PickNextPoint(2056, "2", true, on);
    frame_.Services().EndNumericEntry();
    if (second != FigurePick::Picked)
        return second == FigurePick::Cancelled;
    const double radius = cutils::calc_distance(centre.x(), centre.y(), on.x(), on.y());
    if (radius > 0) {
        frame_.Editing().DeleteAllCrossPoints();
        AddCircleStep(centre, radius);
    }
    return true;
}

bool CircleCommands::ThreePointCircleAttempt() {
    Usrvcl::point2 p[3];
    const FigurePick pick = frame_.PickThreePoints({2048, 2049, 2050}, 8, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    double cx = 0, cy = 0, r = 0;
    frame_.Editing().DeleteAllCrossPoints();
    if (cutils::geom_get_circle_3points(p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(),
                                        cx, cy, r))
        AddCircleStep(Usrvcl::point2(cx, cy), r);
    return true;
}
