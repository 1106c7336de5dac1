/*
 * Implements the steps the command families share: asking for a value or point, refreshing after a
 * change, and the loop of a group command. `RunGroupCycles` takes objects, hands control to the
 * caller's cycle, tidies up after it and finally leaves the command. The numeric bar and the
 * view's interaction are shared objects, so the modes set on them for one question are taken back
 * afterwards.
 */
#include "app/commands/editing/editing_steps.h"

#include "Utils/inch_factor.h"
#include "app/file_command_guards.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"
#include "platform/sysutils.h"

#include <QString>

EditingSteps::EditingSteps(const CommandContext& context, const CommandRegistry& actions,
                           ViewInteraction& interaction, CommandEditing& editing,
                           std::unique_ptr<EditingView> view)
    : context_(context), actions_(actions), interaction_(interaction), editing_(editing),
      view_(std::move(view)) {}

EditingSteps::~EditingSteps() = default;

bool EditingSteps::AskNumericValue(const std::string& caption_key, const std::string& entry,
                                   int unit_index, double& value) {
    TForm14& bar = editing_.NumericBar();
    bar.setWindowTitle(QString::fromStdString(
        context_.user.CaptionText(caption_key, NumericBarCaption(caption_key))));
    bar.FSingleValue = true;
    bar.SetEntryText(entry);
    bar.FUnitIndex = unit_index;
    // Only an accepted entry is written to `value`; on Cancel the caller's number stays as it was.
    // Single-value mode is switched off either way, as the bar is shared.
    const bool ok = bar.ShowModal() == 1;
    if (ok)
        value = bar.FResultX;
    bar.FSingleValue = false;
    return ok;
}

bool EditingSteps::PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                                      double& y) {
    interaction_.markLabel = label;
    interaction_.markPickedPoints = mark;
    const bool picked = interaction_.PickPoint(Message(message), x, y);
    interaction_.markPickedPoints = false;
    return picked;
}

bool EditingSteps::TakeStopRequest() {
    return editing_.TakeStopRequest();
}

std::string EditingSteps::LengthText(double millimetres) const {
    // Unit index 0 shows inches, any other index millimetres: 50.8 mm gives 2 under index 0 and
    // 50.8 otherwise.
    const double ratio = editing_.DisplayUnitIndex() == 0 ? cutils::kMillimetresPerInch : 1.0;
    return FloatToStr(millimetres / ratio);
}

void EditingSteps::ShowChange() {
    editing_.UpdateUndoRedoActions();
    context_.view.RedrawView();
}

void EditingSteps::ShowSavedChange() {
    context_.view.RedrawView();
    editing_.DataSaveToBackUp2(2);
    editing_.UpdateUndoRedoActions();
}

void EditingSteps::ResetRubberBand() {
    // Drawn while kind and points still describe the band, which takes it off the view; the reset
    // has to come after.
    editing_.DrawRubberBand();
    interaction_.rubberKind = 0;
    interaction_.rubberFirst = interaction_.rubberSecond = {0, 0};
}

void EditingSteps::EndPointCycle() {
    ResetRubberBand();
    Db().cross_marks.clear();
    Db().ClearPreviewGeoms();
    context_.view.RedrawView();
}

void EditingSteps::LeaveGroupCommand() {
    editing_.DrawRubberBand();
    interaction_.rubberKind = 0;
    DrawSelections(3, true);
    Db().cross_marks.clear();
    Db().SetRubberBandPoints(0, 0, 0, 0, 0, 0);
    context_.view.RedrawView();
    editing_.DataSaveToBackUp2(2);
}

bool EditingSteps::TakeGroupObjects(bool one_shot, bool& stop) {
    // A request left from before must not end this cycle, so it is cleared ahead of the pick.
    view_->ClearStopRequest();
    if (interaction_.PickObjectsWithFilter())
        return true;
    stop = TakeStopRequest() || one_shot;
    DrawSelections(3, true);
    return false;
}

// The one-shot state is read once before the loop, because the cycles change the selection. A
// failed pick skips `cycle` and `EndPointCycle`, but `LeaveGroupCommand` still follows once the
// loop ends.
void EditingSteps::RunGroupCycles(TAction& action, const std::function<bool()>& cycle) {
    TRunningGuard running(action);
    if (!running)
        return;
    // Started on a selection, the command works on it once and ends.
    const bool one_shot = !Db().selected_geoms.empty();
    for (bool stop = false; !stop;) {
        if (!TakeGroupObjects(one_shot, stop))
            continue;
        // `cycle` stands first so that it runs even in a one-shot command, where its answer no
        // longer matters.
        stop = cycle() || one_shot;
        EndPointCycle();
    }
    LeaveGroupCommand();
}
