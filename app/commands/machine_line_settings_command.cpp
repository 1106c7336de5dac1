/*
 * Runs the line settings dialog for the current machine mode in a loop that ends when the link has
 * been written to the line's folder or the user cancels. Only after that write is the camera
 * height stored and the mode commands told of the new link, so a cancel leaves both alone.
 */
#include "app/commands/machine_line_settings_command.h"

#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"
#include "app/commands/mode_commands.h"
#include "app/machine_line_settings_dialog.h"
#include "app/mode_table.h"
#include "app/serial_port_list.h"
#include "machine/machine.h"
#include "platform/user_services.h"

namespace {

constexpr int kSettingsNotRead = 29000;

} // namespace

void MachineLineSettingsCommand::CAMLineSettingsExecute() {
    const std::string mode = modes_.CamModeName;
    const machine::TMachineTypeRow* row = machine::FindMachineType(MachineTypeForMode(mode));
    // A null row means the mode has no machine type; the second test refuses a CAM mode name that
    // is not the mode in force.
    if (!row || mode != context_.files.CurrentMode()) {
        context_.user.ShowTableMessage(kSettingsNotRead);
        return;
    }
    const std::string folder = MachineLineFolder(mode);
    TLineLink link = ReadLineLink(folder, row->Kind);
    // The camera's height is the line's machine state, kept with the line's other settings.
    double& camera_height = machine::CurrentMachine().State().Proc.CMRHEIGHT;
    double height = camera_height;
    for (;;) {
        // Built anew for each try from link and height, which carry the user's entries over after
        // a failed write.
        TMachineLineSettingsDialog dialog(row->Kind, link, ListSerialPorts(),
                                          context_.user.Window().Handle());
        dialog.LoadCaptions(context_.user.MachineCaptionFile());
        dialog.SetCameraHeight(height);
        if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
            return;
        link = dialog.Link();
        height = dialog.CameraHeight();
        std::string error;
        if (WriteLineLink(folder, link, error))
            break;
        // The dialog again with the choice as it was, for another try.
        platform::user_services().show_message(
            mware::FormatMessageText(dialog.VariableList1.Text("NotWritten"), {error}),
            dialog.windowTitle().toStdString(), platform::MessageStyle::Error);
    }
    if (row->Kind == machine::TMachineKind::Grbl)
        camera_height = height;
    modes_.LineLinkChanged();
}
