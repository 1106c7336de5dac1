/*
 * Asks for the hatching conditions in a dialog and fills process layers with hatching cut by up to
 * three tools. Run drives the steps: the dialog edits a copy of the layer properties, its answers
 * go into conditions_ and tools_, and the rectangle method also needs a picked area. Hatch then
 * chooses an engine call by conditions_.method, and the two outline-layer methods first repair the
 * drawn outlines temporarily. Two refusal results end in a message; other results refresh the view
 * and save the conditions. The steps pass their results on through members, so their order
 * matters.
 */
#include "app/commands/conversions/hatching_command.h"

#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/modal_runner.h"
#include "app/command_scopes.h"
#include "app/command_texts.h"
#include "app/file_command_scope.h"
#include "app/hatching_condition_dialog.h"
#include "app/layer_type_rows.h"
#include "app/progress_window.h"
#include "mware/board_outline_run.h"
#include "mware/display_units.h"
#include "mware/process_tool_pens.h"
#include "mware/undo_transaction.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int message_zero_diameter = 1044;
constexpr int message_overlap_range = 1023;
constexpr int message_no_hatch_outline = 1085;
constexpr int message_no_outline = 1086;
constexpr int message_cancel_question = 1017;

// Sets the layers of one kind to another kind in the document.
void change_layer_kinds(mware::mware_basis& db, int from, int to) {
    // No list is kept of the layers touched, so the reverse call restores the earlier state only
    // if no layer was of the target kind beforehand.
    db.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                if (layer.layer_type == from)
                    layer.layer_type = to;
    });
}

} // namespace

HatchingCommand::HatchingCommand(const ConversionContext& services)
    : services_(services), db_(services.context.database),
      settings_(std::make_unique<TIniFile>(services.window.SettingsFilePath())) {}

// Defined here because the header only forward-declares TForm21 and TIniFile, and unique_ptr needs
// the complete types to delete them.
HatchingCommand::~HatchingCommand() = default;

// The chain stops at the first step that returns false. ShowDialog must come first because it
// creates the dialog_ that ReadDialog dereferences, and PickArea tests the method that ReadDialog
// stores.
void HatchingCommand::Run() {
    // Layer kinds the dialog changed reach the document only when the hatching goes on.
    if (!ShowDialog() || !ReadDialog() || !PickArea())
        return;
    const mware::hatch_status status = Hatch();
    // Only these two results count as refusals; any other status goes on to Complete, which also
    // saves the conditions.
    if (status == mware::hatch_status::no_process_layer ||
        status == mware::hatch_status::unknown_tool) {
        ReportRefusal(status);
        return;
    }
    Complete();
}

bool HatchingCommand::ShowDialog() {
    conditions_ = mware::ReadHatchingSettings(*settings_);
    tool_numbers_.assign(conditions_.tool_indexes.begin(), conditions_.tool_indexes.end());
    // The dialog works on this copy through FProps, so leaving the dialog without accepting it
    // changes no layer kind in the document.
    dialog_props_ = db_.Props();
    dialog_ = std::make_unique<TForm21>(services_.context.conditions.Outlines, nullptr,
                                        services_.context.view.DisplayUnitIndex(), &tool_numbers_);
    SetUpDialog(*dialog_);
    return Usrvcl::RunModal(*dialog_) == QDialog::Accepted;
}

void HatchingCommand::SetUpDialog(TForm21& dialog) {
    CommandUser& user = services_.context.user;
    const int metric = services_.context.view.DisplayUnitIndex();
    // A stored threshold is shown in the display unit; a missing one shows "0.2", taken as a
    // value in the display unit.
    double epsilon = 0.0;
    if (conditions_.epsilon_text.empty()) {
        shown_epsilon_ = "0.2";
        shown_epsilon_mm_ = 0.2 * mware::display_unit_factor(metric);
    } else if (TryStrToFloat(conditions_.epsilon_text, epsilon)) {
        // Dividing by the unit factor turns the stored length into the displayed one: with a
        // factor of 25.4, a stored 2.54 is shown as 0.1. The text and the stored value are both
        // kept because ReadDialog hands them on together with the edited field.
        shown_epsilon_ = FloatToStr(epsilon / mware::display_unit_factor(metric));
        shown_epsilon_mm_ = epsilon;
    } else {
        // A stored text that is not a number shows zero, and shown_epsilon_mm_ keeps its initial
        // 0.0 to match.
        shown_epsilon_ = "0.0";
    }
    dialog.LabeledEdit4->setText(QtText(shown_epsilon_));

    LoadDialogCaptions(dialog, "Form21", user.CaptionFile());
    for (std::size_t kind = 0; kind < dialog.FLayerTypeNames.size(); ++kind)
        dialog.FLayerTypeNames[kind] = user.CaptionText(Usrvcl::layer_type_keys[kind]);
    dialog.FChooserTexts = {user.CaptionText("Form5Title4"), user.CaptionText("Done"),
                            user.CaptionText("Close")};
    ConversionWindow& window = services_.window;
    dialog.FRangeMessage = window.MessageText(message_overlap_range);
    dialog.FNoOutlineMessage = window.MessageText(message_no_outline);
    dialog.FNoHatchOutlineMessage = window.MessageText(message_no_hatch_outline);
    dialog.LabeledEdit2->setText(QtText(FloatToStr(conditions_.overlap_percent)));
    dialog.FProps = &dialog_props_;

    // The position of an item is the number kept in the conditions. PickArea and Hatch act on the
    // index of ComboBox2, so reordering its items means changing both of them as well.
    const struct {
        QComboBox* box;
        std::vector<std::string> items;
        int index;
    } choices[] = {
        {dialog.ComboBox1,
         {user.CaptionText("HatchSideTop", "表面"), user.CaptionText("HatchSideBottom", "裏面"),
          user.CaptionText("HatchSideBoth", "両面")},
         conditions_.side},
        {dialog.ComboBox2,
         {user.CaptionText("HatchAreaRect", "矩形指定"),
          user.CaptionText("HatchAreaOutline", "外形レイヤー"),
          user.CaptionText("HatchAreaHatchOutline", "ハッチング外形レイヤー"),
          user.CaptionText("HatchAreaContour", "輪郭線内")},
         conditions_.method},
    };
    for (const auto& choice : choices) {
        choice.box->clear();
        for (const std::string& item : choice.items)
            choice.box->addItem(QtText(item));
        // A stored index outside the list falls back to the first item; a side of 5 with three
        // items selects 0.
        choice.box->setCurrentIndex(
            choice.index >= 0 && choice.index < choice.box->count() ? choice.index : 0);
    }
    for (std::size_t k = 0; k < 3; ++k)
        dialog.CheckBoxes[k]->setChecked(conditions_.tool_checks[k] != 0);
    dialog.RadioButton2->setChecked(conditions_.y_direction);
    dialog.RadioButton1->setChecked(!conditions_.y_direction);
}

// The dialog's answers: the threshold written at once, the tools in cutting order, the
// conditions for the write-back after the run; a checked tool of diameter 0 asks to go on.
bool HatchingCommand::ReadDialog() {
    TForm21& dialog = *dialog_;
    const int metric = services_.context.view.DisplayUnitIndex();
    // Starts from the value behind the shown text. If the field is refused, the exception leaves
    // before the threshold is written or the document's properties are replaced.
    double epsilon = shown_epsilon_mm_;
    if (!mware::take_display_length(shown_epsilon_, FieldText(dialog.LabeledEdit4), metric,
                                    epsilon))
        throw EConvertError("'" + FieldText(dialog.LabeledEdit4) + "' is not a valid number");
    mware::WriteHatchingEpsilon(*settings_, epsilon);
    services_.editing.DrawSelections(2, true);

    // Slot k ties together CheckBoxes[k], Edits[k] and the k-th field here, so the order of these
    // three fields must follow that of the check boxes.
    const std::array<QLineEdit*, 3> numbers = {dialog.LabeledEdit1, dialog.LabeledEdit5,
                                               dialog.LabeledEdit6};
    bool zero_diameter = false;
    tools_.clear();
    // Counting down gives the cutting order, thick before thin. With slots 0 and 2 checked and
    // holding tools 3 and 7, tools_ becomes 7, 3.
    for (int k = 2; k >= 0; --k) {
        const auto slot = static_cast<std::size_t>(k);
        const bool used = dialog.CheckBoxes[slot]->isChecked();
        conditions_.tool_checks[slot] = used ? 1 : 0;
        if (!used)
            continue;
        tools_.push_back(StrToIntDef(FieldText(numbers[slot]), 0));
        double diameter = 1.0;
        // Only a diameter that reads as exactly zero raises the question; a text that is not a
        // number does not.
        if (TryStrToFloat(FieldText(dialog.Edits[slot]), diameter) && diameter == 0.0)
            zero_diameter = true;
    }
    // Unlike tools_, the stored indexes include the unchecked slots, so a tool switched off for
    // this run keeps its number for the next one.
    for (std::size_t k = 0; k < 3; ++k)
        conditions_.tool_indexes[k] = StrToIntDef(FieldText(numbers[k]), 0);
    for (std::size_t k = 3; k < conditions_.tool_indexes.size(); ++k)
        conditions_.tool_indexes[k] = tool_numbers_[k];
    conditions_.overlap_percent = StrToFloat(FieldText(dialog.LabeledEdit2));
    conditions_.side = dialog.ComboBox1->currentIndex();
    conditions_.method = dialog.ComboBox2->currentIndex();
    conditions_.y_direction = dialog.RadioButton2->isChecked();

    // Answering No returns before the edited layer kinds are put into the document, although the
    // threshold has already been written to the settings.
    if (zero_diameter &&
        services_.window.ShowMessage(message_zero_diameter, platform::MB_YESNO) == platform::IDNO)
        return false;
    db_.ReplaceProps(dialog_props_);
    return true;
}

bool HatchingCommand::PickArea() {
    // Only method 0 works on a rectangle; the others take their area from layers or contours and
    // leave rect_ untouched.
    if (conditions_.method != 0)
        return true;
    return services_.picks.PickRectangle(rect_[0], rect_[1], rect_[2], rect_[3]);
}

mware::hatch_status HatchingCommand::Hatch() {
    // The tool numbers name pens of the process board.
    mware::ProvideProcessToolPens(db_, mware::ContourBoardHandles(db_.Props()),
                                  services_.context.conditions.OutlineApertures);
    // The scope ends when this method returns, so it is already closed when Run shows a refusal or
    // redraws the view.
    FileCommandScope scope(services_.context.user);
    scope.ShowProgress(services_.context.user.CaptionText("Form12Label1"));
    if (Form12)
        Form12->FConfirmText = services_.window.MessageText(message_cancel_question);

    mware::mware_basis& db = db_;
    // The dialog holds a percentage and the engine calls take a fraction: 25 becomes 0.25.
    const double overlap = conditions_.overlap_percent * 0.01;
    const double angle = mware::HatchingAngle(conditions_.y_direction);
    // Methods 1 and 2 differ only in the layer kind whose outlines are repaired and hatched.
    switch (conditions_.method) {
    case 0:
        return db.HatchInRect(tools_, overlap, conditions_.side, angle, rect_[0], rect_[1],
                              rect_[2], rect_[3], ProgressDialogCallbackPtr);
    case 1:
        return HatchOutlineLayers(4);
    case 2:
        return HatchOutlineLayers(5);
    default:
        return db.HatchInContours(tools_, overlap, conditions_.side, angle,
                                  ProgressDialogCallbackPtr);
    }
}

// The outline layers' drawings repaired into closed loops for the hatching, in an undo step
// that is taken back afterwards, so that only the hatching stays.
mware::hatch_status HatchingCommand::HatchOutlineLayers(int layer_kind) {
    mware::mware_basis& db = db_;
    {
        // The inner block ends the undo step before the hatching starts, so the later DoUndo has a
        // finished step to take back.
        mware::UndoTransaction step(db, mware::UndoTransaction::Purpose::taken_back);
        change_layer_kinds(db, layer_kind, mware::tcLoopCorrection);
        try {
            mware::RepairOutlineLoops(db, step.Props());
        } catch (...) {
            step.Commit();
            // The kinds are put back before the exception travels on, so a failed repair does not
            // leave the outline layers marked for loop correction.
            change_layer_kinds(db, mware::tcLoopCorrection, layer_kind);
            throw;
        }
    }
    // HatchByLayerType searches by layer_kind, so the layers need their own kind again before it
    // is called.
    change_layer_kinds(db, mware::tcLoopCorrection, layer_kind);
    // The status is held rather than returned at once, so that a refused hatching also has its
    // repair undone.
    const mware::hatch_status status = db.HatchByLayerType(
        tools_, conditions_.overlap_percent * 0.01, conditions_.side,
        mware::HatchingAngle(conditions_.y_direction), layer_kind, ProgressDialogCallbackPtr);
    services_.editing.DrawSelections(3, true);
    // Only the hatching stays: the repair is taken back and cannot be redone.
    db.DoUndo();
    db.DropRedoSteps();
    return status;
}

void HatchingCommand::ReportRefusal(mware::hatch_status status) const {
    // Anything other than no_process_layer gets the tool text, which fits because Run passes only
    // the two refusals.
    const std::string text =
        status == mware::hatch_status::no_process_layer
            ? "The document has no process layer of the side to hatch (cont_top or cont_bottom)."
            : "A tool number of the hatching is not in the tool table.";
    platform::user_services().show_message(text, "Error", platform::MessageStyle::Error);
}

// The window refreshed, the document marked changed (the hatching is in no undo step) and the
// conditions kept for the next run.
void HatchingCommand::Complete() {
    db_.RefreshSnapshot();
    services_.context.view.RedrawView();
    services_.context.files.MarkDocumentLoaded();
    // The conditions are saved only here, so a cancelled or refused run leaves the previous ones
    // for the next dialog.
    settings_->Batch([&] { mware::WriteHatchingSettings(*settings_, conditions_); });
}
