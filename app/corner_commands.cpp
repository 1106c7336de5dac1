// The corner commands: bevel and rounding. Two figures are picked near their corner, the
// distance or radius is typed in the numeric bar (and kept for the run's next corners), the
// candidate shapes are offered in the candidate list, and the chosen one replaces the two
// figures in one undo step.

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"

#include "mware/undo_transaction.h"

namespace {

// Kinds of the candidate list's lines.
constexpr int kBevelCandidate = 0;
constexpr int kRoundingCandidate = 1;

// Results of the rounding's check pass.
constexpr int kCandidatesExist = 0;
constexpr int kRadiusProposed = 2;

} // namespace

void TForm1::EditCornerBendExecute(TObject*) {
    RunCornerCommand(*Action("EditCornerBend"), kBevelCandidate);
}

void TForm1::EditConerRExecute(TObject*) {
    RunCornerCommand(*Action("EditConerR"), kRoundingCandidate);
}

void TForm1::RunCornerCommand(TAction& action, int kind) {
    TRunningGuard running(action);
    if (!running)
        return;
    DrawSelections(3, true);
    // The distance or radius of the run: asked at the first corner and after a cancelled
    // choice.
    double value = 0;
    for (bool stop = false; !stop;)
        stop = CornerCycle(kind, value);
    TreeViewRedraw();
    DataSaveToBackUp2(2);
}

bool TForm1::PickCornerFigures(point2& first, point2& second, bool& stop) {
    if (!Interaction().PickObjects(MessageText(2013), 5)) {
        stop = TakeStopRequest();
        return false;
    }
    first = Interaction().pickPoint;
    // The second figure must be another one.
    Interaction().reselectAllowed = false;
    if (!Interaction().PickObjects(MessageText(2014), 5)) {
        stop = TakeStopRequest();
        return false;
    }
    second = Interaction().pickPoint;
    return true;
}

bool TForm1::AskCornerDistance(double& distance) {
    while (distance == 0) {
        double typed = 0;
        if (!AskNumericValue("Form14TitleBarDistance", "", DisplayUnitIndex(), typed))
            return false;
        if (typed > 0)
            distance = typed;
    }
    return true;
}

bool TForm1::AskCornerRadius(double& radius) {
    // A radius that served an earlier corner of the run serves this one unasked.
    if (radius != 0)
        return true;
    std::string entry;
    for (;;) {
        double typed = 0;
        if (!AskNumericValue("Form14TitleBarRadius", entry, DisplayUnitIndex(), typed))
            return false;
        if (typed <= 0)
            continue;
        radius = typed;
        const int check = CadBasis.MakeCornerRCandidates(cornerPicks[0].x(), cornerPicks[0].y(),
                                                         cornerPicks[1].x(), cornerPicks[1].y(),
                                                         radius, true, radius);
        if (check == kCandidatesExist)
            return true;
        if (check != kRadiusProposed) {
            radius = 0;
            return false;
        }
        // No corner of that radius: the gap between the elements is offered instead.
        entry = LengthText(radius);
        radius = 0;
    }
}

int TForm1::MakeCornerCandidates(int kind, double value) {
    const point2& a = cornerPicks[0];
    const point2& b = cornerPicks[1];
    if (kind == kRoundingCandidate) {
        double unused = value;
        return CadBasis.MakeCornerRCandidates(a.x(), a.y(), b.x(), b.y(), value, false, unused);
    }
    return CadBasis.MakeCornerBendCandidates(a.x(), a.y(), b.x(), b.y(), value);
}

bool TForm1::CornerCycle(int kind, double& value) {
    bool stop = false;
    if (PickCornerFigures(cornerPicks[0], cornerPicks[1], stop)) {
        const bool asked =
            kind == kRoundingCandidate ? AskCornerRadius(value) : AskCornerDistance(value);
        if (asked && MakeCornerCandidates(kind, value) != -1 && !CadBasis.preview_geoms.empty())
            ChooseCornerCandidate(kind, value);
    }
    Interaction().candidateKinds.clear();
    UpdateUndoRedoActions();
    TreeViewRedraw();
    CadBasis.EndCandidateChoice();
    CadBasis.ClearPreviewGeoms();
    DrawSelections(3, true);
    Interaction().reselectAllowed = true;
    return stop;
}

void TForm1::ChooseCornerCandidate(int kind, double& value) {
    Interaction().candidateKinds.assign(CadBasis.preview_geoms.size(), kind);
    DrawSelections(2, true);
    int chosen = -1;
    if (Interaction().ChoosePreviewCandidate(chosen)) {
        DrawSelections(4, true);
        mware::UndoTransaction undo_step(CadBasis);
        CadBasis.ApplyCandidate(chosen, PropCad);
        undo_step.Commit();
        ForceRedraw();
    } else {
        // A cancelled choice asks the value again at the next corner.
        value = 0;
        DrawSelections(2, true);
    }
}
