#include "app/commands/settings/system_settings_command.h"

#include "Usrvcl/radio_group_box.h"
#include "app/dialog_position.h"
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

void SystemSettingsCommand::DefineSystemExecute() {
    ProgramSettings& settings = context_.settings;
    TForm22 dialog(context_.user.Window().Handle());
    dialog.LoadCaptions(context_.user.CaptionFile());
    dialog.move(DialogLeftPosition, DialogTopPosition);
    set_number(*dialog.LabeledEdit2, services_.DecimalPlaces());
    set_number(*dialog.LabeledEdit1, interaction_.searchAreaPixels);
    set_number(*dialog.LabeledEdit3, interaction_.maxCandidates);
    set_number(*dialog.LabeledEdit4, settings.BackupCheckCount);
    dialog.RadioGroup6->SetItemIndex(settings.BackupExe == 1 ? 0 : 1);
    dialog.RadioGroup1->SetItemIndex(0);
    dialog.RadioGroup2->setVisible(settings.UseDebugToolbar != 0);
    dialog.RadioGroup2->SetItemIndex(interaction_.cursorType == kArrowCursor   ? 0
                                     : interaction_.cursorType == kCrossCursor ? 1
                                                                               : -1);
    dialog.RadioGroup4->SetItemIndex(switch_item(kSaveConditions));
    dialog.RadioGroup3->SetItemIndex(switch_item(kAskSaveConditions));
    if (dialog.ShowModal() != 1)
        return;

    // The form closes only on four integers.
    int decimals = number_of(*dialog.LabeledEdit2);
    interaction_.searchAreaPixels = number_of(*dialog.LabeledEdit1);
    interaction_.maxCandidates = number_of(*dialog.LabeledEdit3);
    settings.BackupCheckCount = number_of(*dialog.LabeledEdit4);
    if (decimals < 1 || decimals > 19)
        decimals = 3;
    const std::string format = "%1." + std::to_string(decimals) + "f";
    services_.SetDecimalPlaces(decimals, format);
    settings.DecimalPlaces = decimals;
    settings.NumberFormat = format;
    settings.SearchAreaByPixel = interaction_.searchAreaPixels;
    settings.MaxCandidateNum = interaction_.maxCandidates;
    context_.database.candidate_limit = interaction_.maxCandidates;
    interaction_.cursorType = dialog.RadioGroup2->ItemIndex() != 0 ? kCrossCursor : kArrowCursor;
    settings.CursorType = interaction_.cursorType;
    write_switch(kSaveConditions, *dialog.RadioGroup4);
    write_switch(kAskSaveConditions, *dialog.RadioGroup3);
    if (dialog.RadioGroup6->ItemIndex() >= 0)
        settings.BackupExe = dialog.RadioGroup6->ItemIndex() == 0 ? 1 : 0;

    context_.view.Box().SetCursor(interaction_.cursorType);
    services_.PaintView();
    services_.ShowLayerTreeHints(dialog.RadioGroup1->ItemIndex() == 0);
}
