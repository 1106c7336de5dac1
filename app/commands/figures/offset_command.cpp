/*
 * Makes offset outlines in repeated cycles of picking sources, picking bounds, asking for
 * parameters and calling the engine. The picks are collected as targets in the database and become
 * the selection before the dialog opens, because the engine works on that selection. Parameters
 * are read from the settings each time the dialog opens and written back after offsets were made.
 * The boolean results steer the outer loop: true asks for another cycle, false ends the command.
 */
#include "app/commands/figures/offset_command.h"

#include "app/dialog_position.h"
#include "app/file_command_guards.h"
#include "app/library_dialog_scope.h"
#include "app/typed_values.h"
#include "app/view_interaction.h"
#include "mware/display_units.h"
#include "mware/program_ini.h"
#include "mware/selection_offsets.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"
#include "platform/vcl/control.h"

namespace {

constexpr const char* kSection = "SystemDefine";
constexpr const char* kCountKey = "ADD_OFFSET_NUM";
constexpr const char* kFirstKey = "ADD_OFFSET_DISTANCE1";
constexpr const char* kStepKey = "ADD_OFFSET_DISTANCE2";
constexpr const char* kOutsideKey = "ADD_OFFSET_OUTSIDE";
constexpr const char* kCornerArcKey = "ADD_OFFSET_CORNER_ARC";

// The parameters of the settings; a value that is unusable keeps its default.
mware::selection_offsets read_offset_params() {
    mware::selection_offsets params;
    std::string text;
    int count = 0;
    if (mware::GetIniValue(kSection, kCountKey, text) && TryStrToInt(text, count) && count > 0)
        params.count = static_cast<unsigned>(count);
    double distance = 0;
    if (mware::GetIniValue(kSection, kFirstKey, text) && TryStrToFloat(text, distance) &&
        distance > 0)
        params.first_distance = distance;
    if (mware::GetIniValue(kSection, kStepKey, text) && TryStrToFloat(text, distance) &&
        distance > 0)
        params.step = distance;
    // The two switches differ when their key is missing: the direction then counts as outward, the
    // corners as sharp. A stored text other than "1" turns either of them off.
    params.outward = !mware::GetIniValue(kSection, kOutsideKey, text) || text == "1";
    params.corner_arc = mware::GetIniValue(kSection, kCornerArcKey, text) && text == "1";
    return params;
}

// The texts mirror what the reader accepts: a plain integer, two numbers and "1" or "0". The
// distances are written as held in the parameters, not in the display unit.
void write_offset_params(const mware::selection_offsets& params) {
    mware::WriteIniValue(kSection, kCountKey, std::to_string(params.count));
    mware::WriteIniValue(kSection, kFirstKey, FloatToStr(params.first_distance));
    mware::WriteIniValue(kSection, kStepKey, FloatToStr(params.step));
    mware::WriteIniValue(kSection, kOutsideKey, params.outward ? "1" : "0");
    mware::WriteIniValue(kSection, kCornerArcKey, params.corner_arc ? "1" : "0");
}

} // namespace

void OffsetCommand::AddOffsetExecute() {
    CommandEditing& editing = frame_.Editing();
    editing.DrawSelections(2, true);
    TRunningGuard running(frame_.Action("AddOffset"));
    if (!running)
        return;
    // The body is empty because the cycle does all the work and its result decides whether to go
    // on.
    while (OffsetCycle()) {
    }
    editing.DrawSelections(3, true);
    // Target mode and a pending stop request are cleared after the loop, so that neither carries
    // over into the next command.
    frame_.Interaction().targetMode = false;
    frame_.Services().ClearStopRequest();
}

bool OffsetCommand::OffsetCycle() {
    CommandEditing& editing = frame_.Editing();
    FigureServices& services = frame_.Services();
    mware::mware_basis& db = frame_.Database();
    // The sources: a closed chain picked, or the selection made before the command.
    const int sources = services.PickOffsetSeries(frame_.MessageText(2041));
    // Result 4 ends the command at once. 0 stands for a picked chain and 5 for the earlier
    // selection; both go on below, while other results start a new cycle unless a stop was
    // requested.
    if (sources == 4)
        return false;
    if (sources != 0 && sources != 5) {
        editing.DrawSelections(3, true);
        return !editing.TakeStopRequest();
    }
    // The count taken before the bounds are picked is compared with the one taken after. If 4
    // geometries are marked first and 8 afterwards, bounds were added and the offset is bounded;
    // equal counts mean none were.
    const int source_count = db.MarkTargetGeoms();
    // Chains picked around the picked sources bound the offset.
    const int bounds = sources == 0 ? services.PickSeriesTargets(frame_.MessageText(2042)) : 0;
    const bool bounded = db.MarkTargetGeoms() != source_count;
    // Sources and bounds are moved into the selection before the result of the second pick is
    // looked at, so this happens on the early returns below as well.
    db.MoveTargetToSelected();
    editing.DrawSelections(0, false);
    // Result 2 of the bounds pick drops this cycle and starts the next one; another result except
    // 0 ends the command.
    if (bounds == 2)
        return true;
    if (bounds != 0) {
        services.ClearStopRequest();
        return false;
    }
    const bool confirmed = OffsetDialog(bounded);
    editing.DrawSelections(3, true);
    if (!confirmed)
        services.ClearStopRequest();
    // A selection made before the command is offset once.
    return confirmed && sources != 5;
}

bool OffsetCommand::OffsetDialog(bool bounded) {
    const CommandContext& context = frame_.Context();
    CommandEditing& editing = frame_.Editing();
    mware::selection_offsets params = read_offset_params();
    const int metric = editing.DisplayUnitIndex();
    const std::string count_shown = std::to_string(params.count);
    const std::string first_shown = mware::format_display_length(params.first_distance, metric, 4);
    const std::string step_shown = mware::format_display_length(params.step, metric, 4);
    // The dialog calls below work on the dialog this scope creates, so it has to live until the
    // last typed value has been read.
    TLibraryDialogScope scope(dialogs::CreateDefineOffsetParams, dialogs::DeleteDefineOffsetParams,
                              context.user.Window().Handle());
    dialogs::LoadLabelDefineOffsetParams(context.user.CaptionFile());
    dialogs::SetLocationDefineOffsetParams(DialogLeftPosition, DialogTopPosition);
    dialogs::SetDefineOffsetParamsEdit(count_shown, first_shown, step_shown);
    // The dialog holds the direction as "inside", the opposite of the parameter, so the value is
    // inverted here and again when it is read back.
    dialogs::SetDefineOffsetParamsParam(!params.outward, params.corner_arc);
    if (dialogs::ShowModalDefineOffsetParams() != 1)
        return false;
    std::string count_typed, first_typed, step_typed;
    dialogs::GetDefineOffsetParamsEdit(count_typed, first_typed, step_typed);
    bool inside = false;
    dialogs::GetDefineOffsetParamsParam(inside, params.corner_arc);
    params.outward = !inside;
    // Between the sources and their bounds the offset runs inward, with sharp corners.
    if (bounded)
        params.outward = params.corner_arc = false;
    // A number the user typed wrongly is refused with its message; nothing is made.
    int count = static_cast<int>(params.count);
    // The checks run from left to right and stop at the first refusal, so later fields are not
    // examined. Returning true here makes a refusal differ from Cancel: the command may go on with
    // another cycle.
    if (!TakeTypedInteger(count_typed, false, count) ||
        !TakePositiveLength(first_shown, first_typed, metric, params.first_distance) ||
        !TakePositiveLength(step_shown, step_typed, metric, params.step))
        return true;
    // This test must come before the conversion to unsigned, where -1 would turn into a huge
    // count.
    if (count < 1) {
        RefuseTypedText(kNotAPositiveNumber, count_typed);
        return true;
    }
    params.count = static_cast<unsigned>(count);
    editing.DrawSelections(4, true);
    mware::MakeOffsetsByEngine(context.database, params, frame_.Board(), frame_.Layer(),
                               frame_.FigurePenIndex());
    editing.UpdateUndoRedoActions();
    context.view.RedrawView();
    editing.TreeViewRedraw();
    editing.DataSaveToBackUp2(2);
    // Reached only after the offsets were requested, so Cancel or a refused number leaves the
    // settings alone. After a bounded run the inward direction and sharp corners forced above are
    // what gets stored.
    write_offset_params(params);
    return true;
}
