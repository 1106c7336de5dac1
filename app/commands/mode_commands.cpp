#include "app/commands/mode_commands.h"

#include "app/commands/mode_window.h"
#include "app/mode_table.h"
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
    SelectMachine(mode_name);
}

void ModeCommands::EnterStartMode(const std::string& mode_name) {
    EnterCadMode(mode_name);
    if (MachineTypeForMode(mode_name) == 0)
        return;
    CamModeName = mode_name;
    SelectMachine(mode_name);
}

void ModeCommands::SelectMachine(const std::string& mode_name) {
    const int machine_type = MachineTypeForMode(mode_name);
    if (machine_type == 0)
        return;
    MachineType = machine_type;
    mware::LoadMachineSettings(context_.files.MachineSettings(), MachineLineFolder(mode_name));
    if (OnSelectMachine)
        OnSelectMachine(&context_.user.Window());
}
