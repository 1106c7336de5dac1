#include "app/commands/figures/arc_commands.h"

#include <cmath>

#include "Utils/geom_nearest.h"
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

void ArcCommands::AddArc3ptMidExecute() {
    frame_.RunFigureCommand("AddArc3ptMid", &frame_.figureEntryActive,
                            [this] { return ThreePointArcAttempt(true); });
}

void ArcCommands::AddArc3ptEndExecute() {
    frame_.RunFigureCommand("AddArc3ptEnd", &frame_.figureEntryActive,
                            [this] { return ThreePointArcAttempt(false); });
}

bool ArcCommands::ThreePointArcAttempt(bool middle_last) {
    Usrvcl::point2 p[3];
    const FigurePick pick = middle_last ? frame_.PickThreePoints({2051, 2052, 2057}, 7, p)
                                        : frame_.PickThreePoints({2048, 2049, 2050}, 6, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    const Usrvcl::point2& start = p[0];
    const Usrvcl::point2& middle = middle_last ? p[2] : p[1];
    const Usrvcl::point2& end = middle_last ? p[1] : p[2];
    double cx = 0, cy = 0, r = 0;
    // Points on one line make no arc, and no message.
    if (!cutils::geom_get_circle_3points(start.x(), start.y(), middle.x(), middle.y(), end.x(),
                                         end.y(), cx, cy, r))
        return true;
    const bool clockwise = arc_runs_clockwise(Usrvcl::point2(cx, cy), start, middle, end);
    frame_.Editing().DeleteAllCrossPoints();
    frame_.AddFigureStep([&] {
        frame_.Database().AddArcByPoints(frame_.Board(), frame_.Layer(), cx, cy, clockwise, r,
                                         start.x(), start.y(), end.x(), end.y(),
                                         frame_.FigurePenIndex());
    });
    return true;
}

// Two points and a radius ---------------------------------------------------------------------

void ArcCommands::AddArc2ptRExecute() {
    frame_.RunFigureCommand("AddArc2ptR", &frame_.figureEntryActive,
                            [this] { return TwoPointRadiusArcAttempt(); });
}

bool ArcCommands::AskArcRadius(double least, double& radius) {
    std::string entry;
    for (;;) {
        double typed = 0;
        if (!frame_.Editing().AskNumericValue("Form14TitleBarRadius", entry,
                                              frame_.Editing().DisplayUnitIndex(), typed))
            return false;
        if (typed >= least) {
            radius = typed;
            return true;
        }
        // Too small: the least radius is proposed in the display unit.
        frame_.Context().user.ShowTableMessage(1066);
        entry = frame_.Services().LengthText(least);
    }
}

bool ArcCommands::TwoPointRadiusArcAttempt() {
    CommandEditing& editing = frame_.Editing();
    mware::mware_basis& db = frame_.Database();
    Usrvcl::point2 p1, p2;
    FigurePick pick = frame_.PickFigurePoint(2048, "1", true, p1);
    if (pick != FigurePick::Picked) {
        editing.DeleteAllCrossPoints();
        return pick == FigurePick::Cancelled;
    }
    do {
        pick = frame_.PickFigurePoint(2049, "2", true, p2);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
        if (same_point(p1, p2))
            frame_.Services().DeleteCrossPointsByLabel("2");
    } while (same_point(p1, p2));
    // The least radius as the text of half the distance, read back.
    const double least = StrToFloat(FloatToStr(std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) / 2));
    double radius = heldArcRadius_;
    if (radius == 0 && !AskArcRadius(least, radius))
        return true;
    heldArcRadius_ = radius;
    const int made = db.MakeArc2ptRCandidates(p1.x(), p1.y(), p2.x(), p2.y(), radius,
                                              frame_.Board(), frame_.Layer(),
                                              frame_.FigurePenIndex());
    ViewInteraction& interaction = frame_.Interaction();
    if (made > 0) {
        interaction.candidateKinds.assign(db.preview_geoms.size(), 2);
        int chosen = -1;
        if (interaction.ChoosePreviewCandidate(chosen)) {
            editing.DrawSelections(4, true);
            frame_.AddFigureStep([&] { db.ApplyCandidate(chosen); });
        }
        heldArcRadius_ = 0;
    }
    interaction.candidateKinds.clear();
    db.EndCandidateChoice();
    db.ClearPreviewGeoms();
    editing.DeleteAllCrossPoints();
    return true;
}
