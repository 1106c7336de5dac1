// The aperture-list import command: another CAD system's aperture or drill list read with the
// unit settings of "APL.ini" and shown in the aperture editor. The list is only shown: nothing
// of it reaches the document or the conditions.

#include "app/commands/condition_commands.h"

#include "Usrvcl/radio_group_box.h"
#include "app/aperture_editor.h"
#include "app/cad_list_kind_dialog.h"
#include "app/dialog_position.h"
#include "app/file_command_guards.h"
#include "mware/aperture_list_dispatch.h"
#include "mware/program_ini.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

#include <QPushButton>

#include <string>
#include <vector>

namespace {

// Numbers in the message table, shown when an import step cannot go on or lacks its captions.
constexpr int kFileMissing = 1007;
constexpr int kNoConversionUnit = 1064;
constexpr int kListNotRead = 1065;
constexpr int kCaptionsNotRead = 1067;

// Where the open dialog starts: the folder Gerber files came from last.
std::string gerber_folder() {
    std::string folder;
    mware::GetIniValue("Directories", "GERBER", folder);
    return folder;
}

} // namespace

void ConditionCommands::ImportApertureList(TAction& action) {
    CommandUser& user = context_.user;
    // Declared outside the block because the chooser that sets them is destroyed at its end, while
    // the reading below still needs them.
    bool aperture_list = true;
    int format = -1;
    const std::string settings = platform::join_path(install_folder_, "APL.ini");
    {
        // The guard covers the settings check and the chooser only; it is released before the file
        // dialog opens.
        TRunningGuard running(action);
        // Tested before the user is asked anything, as the list cannot be converted without its
        // unit settings. The box is built here rather than by ShowTableMessage so that it can name
        // the path.
        if (!platform::file_exists(settings)) {
            platform::user_services().message_box(user.MessageOf(kFileMissing) + "\n" + settings,
                                                  "", platform::MB_OK);
            return;
        }
        TForm33 chooser(user.Window().Handle());
        // Missing captions are only reported; the chooser opens all the same.
        if (!chooser.LoadCaptions(user.CaptionFile()))
            user.ShowTableMessage(kCaptionsNotRead);
        chooser.move(DialogLeftPosition, DialogTopPosition);
        chooser.RadioGroup1->SetItemText(0,
                                         user.CaptionText("RadioGroupIndex0", "アパーチャリスト"));
        chooser.RadioGroup1->SetItemText(1, user.CaptionText("RadioGroupIndex1", "ドリルリスト"));
        chooser.SetCadNames(context_.aperture_format_names);
        // Any result but 1 ends the command before a file is asked for.
        if (chooser.ShowModal() != 1)
            return;
        aperture_list = chooser.ReadAsApertures();
        format = chooser.CadKind();
    }

    TOpenDialog dialog(nullptr);
    dialog.Filter = "All Files *.*|*.*";
    dialog.InitialDir = gerber_folder();
    if (!dialog.Execute())
        return;
    // Tested again here because a file name can be typed in the dialog.
    if (!platform::file_exists(dialog.FileName)) {
        user.ShowTableMessage(kFileMissing);
        return;
    }
    // The editor gets a pointer to this table, so it must outlive the editor. It is discarded on
    // return, and edits go with it.
    std::vector<cutils::TAperture> table;
    const int result =
        mware::ReadOtherCadList(dialog.FileName, format, settings, aperture_list, table);
    // Only these two results stop the import, each with its own message. After any other result
    // the editor opens, even on an empty table.
    if (result == mware::kListNoFactor || result == mware::kListReadFailed) {
        user.ShowTableMessage(result == mware::kListNoFactor ? kNoConversionUnit : kListNotRead);
        return;
    }
    TForm6 editor(&table, context_.view.DisplayUnitIndex(), true, user.Window().Handle());
    editor.LoadCaptions(user.CaptionFile());
    editor.Button2->hide();
    editor.ShowModal();
}
