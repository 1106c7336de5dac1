// The close request of the main window and its end: a changed document is offered for saving,
// the close waits for a command that waits for input, and a normal end leaves no backup.

#include <cstdio>

#include "app/program_lifecycle.h"

#include "Utils/public_messages.h"
#include "app/dialog_position.h"
#include "app/process_log.h"
#include "app/program_settings.h"
#include "app/view_interaction.h"
#include "mware/mware_basis.h"
#include "platform/dialogs/ask_check_caption.h"
#include "platform/dialogs/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"
#include "platform/vcl/action.h"
#include "platform/vcl/application.h"
#include "platform/vcl/control.h"

namespace {

// The engine's temporary Gerber files and logs in the data folder.
constexpr const char* kEngineTemporaryFiles[] = {
    "gb_in_1.gbr",     "gb_out_1.gbr",        "gb_in_2.gbr",
    "gb_out_2.gbr",    "gb_in_3.gbr",         "gb_out_3.gbr",
    "contora_log.log", "contora_outline.log", "contora_narrowpath.log",
};

// "1" and "0" replace the fallback; anything else keeps it.
bool switch_value(const TMemIniFile& ini, const char* key, bool fallback) {
    const std::string value = ini.ReadString("SystemDefine", key, "");
    return value == "1" ? true : value == "0" ? false : fallback;
}

} // namespace

bool ProgramLifecycle::FormCloseQuery() {
    bool& ending = window_->Ending();
    if (ending)
        return true;
    window_->WriteProcessLog(kTraceLogLevel, "FormClose() start");
    ending = true;
    ViewInteraction& interaction = window_->Interaction();
    if (interaction.candidateWait) {
        window_->WriteProcessLog(kTraceLogLevel, "FormClose() cancel due to select candidates");
        ending = false;
        return false;
    }
    window_->RequestStop();
    if (interaction.inputState != 0) {
        // The waiting pick ends as cancelled; the exit runs again once its command has ended.
        interaction.inputState = 0;
        interaction.menuChoice = interaction.escapeChoice;
        interaction.cancelled = true;
        Application->ProcessMessages();
        window_->QueueAction(window_->ExitAction());
        ending = false;
        window_->WriteProcessLog(kTraceLogLevel, "FormClose() cancel due to command processing");
        return false;
    }
    mware::TPublicMessages* messages = window_->Messages().get();
    if (window_->DocumentChanged() && messages) {
        const int answer =
            messages->ShowMessage(1031, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES)
            window_->SaveDocument();
        // A document whose save was cancelled or failed is not given up: the close is refused.
        const bool kept = answer == platform::IDYES && window_->DocumentChanged();
        if (answer == platform::IDCANCEL || answer == 0 || kept) {
            window_->ExitAction().Checked = false;
            AppendProcessLog(kept ? "FormClose() cancel due to failed save"
                                  : "FormClose() cancel due to push cancel button");
            ending = false;
            return false;
        }
    }
    return true;
}

void ProgramLifecycle::FileExitExecute() {
    // The close handler asks about the document and clears the mark when the close is refused.
    window_->ExitAction().Checked = true;
    window_->Window().Close();
}

void ProgramLifecycle::FormClose() {
    window_->Database().SuppressDrawing();
    EndProcess();
    window_->WriteProcessLog(kTraceLogLevel, "FormClose() End");
    std::remove(window_->BackupFilePath().c_str());
}

bool ProgramLifecycle::AskSaveConditionFiles() {
    const std::string settings_file =
        SettingsFilePath(window_->DataFolder(), window_->IsRectiform());
    bool save = true;
    bool ask = true;
    try {
        const TMemIniFile ini(settings_file);
        save = switch_value(ini, "SAVE_CONDITION_FILES", save);
        ask = switch_value(ini, "ASK_SAVE_CONDITION_FILES", ask);
    } catch (const Exception&) {
        // An unreadable settings file: ask.
    }
    // After a failure the program only goes down: no question, and the settings file is left
    // as it was (the end does not write it either).
    if (!ask || window_->AbnormalEnd())
        return save;
    struct DeleteOnExit {
        ~DeleteOnExit() { dialogs::DeleteGenericAskDialogBox(); }
    } delete_on_exit;
    TForm& window = window_->Window();
    const mware::TPublicMessages* messages = window_->Messages().get();
    dialogs::CreateGenericAskDialogBox(window.HandleAllocated() ? window.Handle() : nullptr);
    dialogs::SetGenericAskDialogBoxCaption(
        "Information", messages ? messages->GetMessage(1070) : "",
        messages ? messages->GetMessage(1071) : "", window_->CaptionText("AskYes", "Yes"),
        window_->CaptionText("AskNo", "No"));
    dialogs::SetGenericAskDialogBoxCheckCaption(
        window_->CaptionText("AskAgain", "Do not ask again"));
    dialogs::SetLocationGenericAskDialogBox(DialogLeftPosition, DialogTopPosition);
    save = dialogs::ShowModalGenericAskDialogBox() == 1;
    if (dialogs::GetGenericAskDialogBoxCheckbox1())
        ask = false;
    try {
        TMemIniFile ini(settings_file);
        ini.WriteString("SystemDefine", "SAVE_CONDITION_FILES", save ? "1" : "0");
        ini.WriteString("SystemDefine", "ASK_SAVE_CONDITION_FILES", ask ? "1" : "0");
        ini.UpdateFile();
    } catch (const Exception& e) {
        AppendProcessLog(std::string("The condition switches were not stored: ") + e.what());
    }
    return save;
}

void ProgramLifecycle::DeleteEngineTemporaryFiles() {
    for (const char* name : kEngineTemporaryFiles)
        std::remove(platform::join_path(window_->DataFolder(), name).c_str());
}
