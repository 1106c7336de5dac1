/*
 * Runs the two corner commands through one loop. A cycle picks two figures, gets a distance or
 * radius, has the database build candidate shapes and applies the chosen one. The pick points stay
 * in `corner_picks_`, which both the radius check and the candidate building read, so picking must
 * come first. The typed value lives in the run's loop and is passed by reference, so 0 means "ask"
 * in every step.
 */
#include "app/commands/editing/corner_commands.h"

#include "app/file_command_guards.h"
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

void CornerCommands::EditCornerBendExecute() {
    RunCornerCommand(steps_.Action("EditCornerBend"), kBevelCandidate);
}

void CornerCommands::EditConerRExecute() {
    RunCornerCommand(steps_.Action("EditConerR"), kRoundingCandidate);
}

void CornerCommands::RunCornerCommand(TAction& action, int kind) {
    TRunningGuard running(action);
    if (!running)
        return;
    steps_.DrawSelections(3, true);
    // The distance or radius of the run: asked at the first corner and after a cancelled
    // choice.
    double value = 0;
    for (bool stop = false; !stop;)
        stop = CornerCycle(kind, value);
    steps_.Editing().DataSaveToBackUp2(2);
}

// `stop` is written only when a pick fails, and becomes true only if a stop request was pending; a
// pick that fails without one just starts the next cycle.
bool CornerCommands::PickCornerFigures(point2& first, point2& second, bool& stop) {
    if (!interaction_.PickObjects(steps_.Message(2013), 5)) {
        stop = steps_.TakeStopRequest();
        return false;
    }
    first = interaction_.pickPoint;
    // The second figure must be another one.
    interaction_.reselectAllowed = false;
    if (!interaction_.PickObjects(steps_.Message(2014), 5)) {
        stop = steps_.TakeStopRequest();
        return false;
    }
    second = interaction_.pickPoint;
    return true;
}

bool CornerCommands::AskCornerDistance(double& distance) {
    // A distance kept from an earlier corner skips the loop. Typing 0 or -2 leaves it at 0 and the
    // bar opens again.
    while (distance == 0) {
        double typed = 0;
        if (!steps_.AskNumericValue("Form14TitleBarDistance", "",
                                    steps_.Editing().DisplayUnitIndex(), typed))
            return false;
        if (typed > 0)
            distance = typed;
    }
    return true;
}

bool CornerCommands::AskCornerRadius(double& radius) {
    // A radius that served an earlier corner of the run serves this one unasked.
    if (radius != 0)
        return true;
    std::string entry;
    for (;;) {
        double typed = 0;
        if (!steps_.AskNumericValue("Form14TitleBarRadius", entry,
                                    steps_.Editing().DisplayUnitIndex(), typed))
            return false;
        if (typed <= 0)
            continue;
        radius = typed;
        // The check pass reads both pick points and may overwrite `radius` through the last
        // argument. A proposal of 3, for example, becomes the next entry text and `radius` returns
        // to 0, so only a value confirmed in the bar is kept.
        const int check = db_.MakeCornerRCandidates(corner_picks_[0].x(), corner_picks_[0].y(),
                                                    corner_picks_[1].x(), corner_picks_[1].y(),
                                                    radius, true, radius);
        if (check == kCandidatesExist)
            return true;
        if (check != kRadiusProposed) {
            radius = 0;
            return false;
        }
        // No corner of that radius: the gap between the elements is offered instead.
        entry = steps_.LengthText(radius);
        radius = 0;
    }
}

int CornerCommands::MakeCornerCandidates(int kind, double value) {
    const point2& a = corner_picks_[0];
    const point2& b = corner_picks_[1];
    if (kind == kRoundingCandidate) {
        // The last parameter receives a proposal only of use to the check pass; this local takes
        // it and is dropped.
        double unused = value;
        return db_.MakeCornerRCandidates(a.x(), a.y(), b.x(), b.y(), value, false, unused);
    }
    return db_.MakeCornerBendCandidates(a.x(), a.y(), b.x(), b.y(), value);
}

bool CornerCommands::CornerCycle(int kind, double& value) {
    bool stop = false;
    if (PickCornerFigures(corner_picks_[0], corner_picks_[1], stop)) {
        const bool asked =
            kind == kRoundingCandidate ? AskCornerRadius(value) : AskCornerDistance(value);
        // The candidates are built before the list is tested for being empty, so the order of
        // these conditions matters.
        if (asked && MakeCornerCandidates(kind, value) != -1 && !db_.preview_geoms.empty())
            ChooseCornerCandidate(kind, value);
    }
    // This cleanup runs on every path, also after a failed pick or a cancelled entry. It must
    // follow the choice, which still needs the preview list, and it allows reselecting again for
    // the next corner's first pick.
    interaction_.candidateKinds.clear();
    steps_.Editing().UpdateUndoRedoActions();
    db_.EndCandidateChoice();
    db_.ClearPreviewGeoms();
    steps_.DrawSelections(3, true);
    interaction_.reselectAllowed = true;
    return stop;
}

void CornerCommands::ChooseCornerCandidate(int kind, double& value) {
    interaction_.candidateKinds.assign(db_.preview_geoms.size(), kind);
    steps_.DrawSelections(2, true);
    int chosen = -1;
    if (interaction_.ChoosePreviewCandidate(chosen)) {
        steps_.DrawSelections(4, true);
        // Opened only once a candidate is chosen, so a cancelled choice opens no undo step.
        mware::UndoTransaction undo_step(db_);
        db_.ApplyCandidate(chosen);
        undo_step.Commit();
        steps_.Context().view.RedrawView();
    } else {
        // A cancelled choice asks the value again at the next corner.
        value = 0;
        steps_.DrawSelections(2, true);
    }
}
