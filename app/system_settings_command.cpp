// The system settings command: the pick range, the candidate limit, the decimals of measured
// values, the backup unit and switches in the system settings form, taken back on OK into the
// window, the database and the program settings.

#include "app/settings_commands.h"

#include "Usrvcl/radio_group_box.h"
#include "app/main_window.h"
#include "app/system_settings_dialog.h"
#include "app/view_interaction.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"

#include <QLineEdit>

#include <string>

namespace {

constexpr const char* kSection = "SystemDefine";
constexpr const char* kSaveConditions = "SAVE_CONDITION_FILES";
constexpr const char* kAskSaveConditions = "ASK_SAVE_CONDITION_FILES";
constexpr std::int16_t kCrossCursor = -3;
constexpr std::int16_t kArrowCursor = 0;

// Item 0 for a switch that is on (also when the settings do not have it), else item 1.
int switch_item(const char* key) {
    bool on = true;
    if (!mware::GetIniValueBool(kSection, key, on))
        on = true;
    return on ? 0 : 1;
}

// "1" for item 0, "0" for item 1; nothing for a group without a choice.
void write_switch(const char* key, const Usrvcl::TRadioGroupBox& group) {
    if (group.ItemIndex() >= 0)
        mware::WriteIniValue(kSection, key, group.ItemIndex() == 0 ? "1" : "0");
}

void set_number(QLineEdit& edit, int value) {
    edit.setText(QString::number(value));
}

int number_of(const QLineEdit& edit) {
    return StrToInt(edit.text().toStdString());
}

} // namespace

void DefineSystemExecute(TForm1& form) {
    TForm22 dialog(form.Handle());
    dialog.LoadCaptions(form.CaptionFileName);
    dialog.move(DialogLeftPosition, DialogTopPosition);
    set_number(*dialog.LabeledEdit2, form.decimalPlaces);
    set_number(*dialog.LabeledEdit1, form.Interaction().searchAreaPixels);
    set_number(*dialog.LabeledEdit3, form.Interaction().maxCandidates);
    set_number(*dialog.LabeledEdit4, form.Settings.BackupCheckCount);
    dialog.RadioGroup6->SetItemIndex(form.Settings.BackupExe == 1 ? 0 : 1);
    dialog.RadioGroup1->SetItemIndex(0);
    dialog.RadioGroup2->setVisible(form.Settings.UseDebugToolbar != 0);
    dialog.RadioGroup2->SetItemIndex(form.Interaction().cursorType == kArrowCursor   ? 0
                                     : form.Interaction().cursorType == kCrossCursor ? 1
                                                                                     : -1);
    dialog.RadioGroup4->SetItemIndex(switch_item(kSaveConditions));
    dialog.RadioGroup3->SetItemIndex(switch_item(kAskSaveConditions));
    if (dialog.ShowModal() != 1)
        return;

    // The form closes only on four integers.
    form.decimalPlaces = number_of(*dialog.LabeledEdit2);
    form.Interaction().searchAreaPixels = number_of(*dialog.LabeledEdit1);
    form.Interaction().maxCandidates = number_of(*dialog.LabeledEdit3);
    form.Settings.BackupCheckCount = number_of(*dialog.LabeledEdit4);
    if (form.decimalPlaces < 1 || form.decimalPlaces > 19)
        form.decimalPlaces = 3;
    form.coordinateFormat = "%1." + std::to_string(form.decimalPlaces) + "f";
    form.Settings.DecimalPlaces = form.decimalPlaces;
    form.Settings.NumberFormat = form.coordinateFormat;
    form.Settings.SearchAreaByPixel = form.Interaction().searchAreaPixels;
    form.Settings.MaxCandidateNum = form.Interaction().maxCandidates;
    form.CadBasis.candidate_limit = form.Interaction().maxCandidates;
    form.Interaction().cursorType =
        dialog.RadioGroup2->ItemIndex() != 0 ? kCrossCursor : kArrowCursor;
    form.Settings.CursorType = form.Interaction().cursorType;
    write_switch(kSaveConditions, *dialog.RadioGroup4);
    write_switch(kAskSaveConditions, *dialog.RadioGroup3);
    if (dialog.RadioGroup6->ItemIndex() >= 0)
        form.Settings.BackupExe = dialog.RadioGroup6->ItemIndex() == 0 ? 1 : 0;

    form.PlotBox1->SetCursor(form.Interaction().cursorType);
    form.PaintView();
    // The layer tree's hints name the folders.
    if (form.TreeView1)
        form.TreeView1->SetShowHint(dialog.RadioGroup1->ItemIndex() == 0);
}
