#include "app/commands/mode_commands.h"

#include "app/commands/mode_window.h"
#include "app/mode_table.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_types.h"
#include "mware/open_loop_switch.h"
#include "platform/vcl/action.h"
#include "platform/vcl/control.h"

ModeCommands::ModeCommands(CommandContext context, ModeWindow& window)
    : context_(context), window_(window) {}

void ModeCommands::UpdateChecks() {
    const std::vector<TAction*> actions = window_.ModeMenuActions();
    for (TAction* action : actions)
        if (action)
            action->Checked = false;
    for (TAction* action : actions) {
        if (action && action->Name() == window_.CurrentActionName()) {
            action->Checked = true;
            return;
        }
    }
}

void ModeCommands::EnterCadMode(const std::string& mode_name) {
    window_.SetupMode(mode_name);
    UpdateChecks();
    window_.ShowDevelopmentActions();
}

void ModeCommands::EnterMachineMode() {
    const std::string mode_name = window_.CurrentActionName();
    if (MachineTypeForMode(mode_name) == 0)
        return;
    CamModeName = mode_name;
    window_.SetupMode(mode_name);
    UpdateChecks();
    SelectMachineForMode(mode_name);
}

void ModeCommands::EnterStartMode(const std::string& mode_name) {
    EnterCadMode(mode_name);
    if (MachineTypeForMode(mode_name) == 0)
        return;
    CamModeName = mode_name;
    SelectMachineForMode(mode_name);
}

void ModeCommands::SelectMachineForMode(const std::string& mode_name) {
    const int machine_type = MachineTypeForMode(mode_name);
    if (machine_type == machine::kNoMachineType)
        return;
    MachineType = machine_type;
    // The machine layer starts afresh on the line's files (the window's machine settings are
    // the ones it works on): without this every machine operation would find no machine.
    Mach_LoadSettings(machine_type, 1, MachineLineFolder(mode_name));
    Mach_WriteConfigType(machine_type);
    // The process code picks the line's process settings by the mode's name.
    context_.database.cam_mode_name = mode_name;
    mware::ReadChangeOpenloopToCloseloop();
    if (OnSelectMachine)
        OnSelectMachine(&context_.user.Window());
}
