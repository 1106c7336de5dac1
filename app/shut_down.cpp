// The close request of the main window and its end: a changed document is offered for saving,
// the close waits for a command that waits for input, and a normal end leaves no backup.

#include <cstdio>

#include "app/commands/document_file_commands.h"
#include "app/main_window.h"
#include "app/process_log.h"
#include "app/view_interaction.h"
#include "platform/dialogs/ask_check_caption.h"
#include "platform/dialogs/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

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

bool TForm1::FormCloseQuery() {
    if (Ending)
        return true;
    WriteProcessLog(kTraceLogLevel, "FormClose() start");
    Ending = true;
    if (Interaction().candidateWait) {
        WriteProcessLog(kTraceLogLevel, "FormClose() cancel due to select candidates");
        Ending = false;
        return false;
    }
    Loop->StopRequest = true;
    if (Interaction().inputState != 0) {
        // The waiting pick ends as cancelled; the exit runs again once its command has ended.
        Interaction().inputState = 0;
        Interaction().menuChoice = Interaction().escapeChoice;
        Interaction().cancelled = true;
        Application->ProcessMessages();
        Loop->PendingActions.push_back(FileExit);
        Ending = false;
        WriteProcessLog(kTraceLogLevel, "FormClose() cancel due to command processing");
        return false;
    }
    if (DocumentChanged() && Messages) {
        const int answer =
            Messages->ShowMessage(1031, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES)
            Registry->Family<DocumentFileCommands>().Save(*Action("FileOut"), false);
        // A document whose save was cancelled or failed is not given up: the close is refused.
        const bool kept = answer == platform::IDYES && DocumentChanged();
        if (answer == platform::IDCANCEL || answer == 0 || kept) {
            FileExit->Checked = false;
            AppendProcessLog(kept ? "FormClose() cancel due to failed save"
                                  : "FormClose() cancel due to push cancel button");
            Ending = false;
            return false;
        }
    }
    return true;
}

void TForm1::FileExitExecute(TObject*) {
    // The close handler asks about the document and clears the mark when the close is refused.
    FileExit->Checked = true;
    Close();
}

void TForm1::FormClose() {
    CadBasis.SuppressDrawing();
    EndProcess();
    WriteProcessLog(kTraceLogLevel, "FormClose() End");
    std::remove(BackupFilePath().c_str());
}

bool TForm1::AskSaveConditionFiles() {
    const std::string settings_file = SettingsFilePath(DataFolder, IsRectiform);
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
    if (!ask || AbnormalEnd)
        return save;
    struct DeleteOnExit {
        ~DeleteOnExit() { dialogs::DeleteGenericAskDialogBox(); }
    } delete_on_exit;
    dialogs::CreateGenericAskDialogBox(HandleAllocated() ? Handle() : nullptr);
    dialogs::SetGenericAskDialogBoxCaption("Information",
                                           Messages ? Messages->GetMessage(1070) : "",
                                           Messages ? Messages->GetMessage(1071) : "",
                                           CaptionText("AskYes", "Yes"), CaptionText("AskNo", "No"));
    dialogs::SetGenericAskDialogBoxCheckCaption(CaptionText("AskAgain", "Do not ask again"));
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

void TForm1::DeleteEngineTemporaryFiles() {
    for (const char* name : kEngineTemporaryFiles)
        std::remove(platform::join_path(DataFolder, name).c_str());
}
