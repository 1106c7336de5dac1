#include "app/commands/mode_commands.h"

#include "app/commands/mode_window.h"
#include "app/machine_line.h"
#include "app/machine_line_link.h"
#include "app/mode_table.h"
#include "app/program_policy.h"
#include "machine/link_settings.h"
#include "machine/machine.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_types.h"
#include "mware/open_loop_switch.h"
#include "platform/vcl/action.h"
#include "platform/vcl/control.h"

ModeCommands::ModeCommands(CommandContext context, ModeWindow& window)
    : context_(context), window_(window) {}

ModeCommands::~ModeCommands() = default;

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
    // The machine mode left saves its line's settings through its machine: let go after.
    window_.SetupMode(mode_name);
    line_.reset();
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
    const std::string folder = MachineLineFolder(mode_name);
    // The line before goes first, its link with it.
    line_.reset();
    if (std::unique_ptr<machine::TMachine> made =
            MakeLineMachine(machine_type, folder, *ProgramPolicy().Machine))
        line_ = std::make_unique<TMachineLine>(std::move(made), context_.files.MachineSettings());
    // The machine layer starts afresh on the line's files (the window's machine settings are
    // the ones it works on): without this every machine operation would find no machine.
    Mach_LoadSettings(machine_type, 1, folder);
    Mach_WriteConfigType(machine_type);
    // The process code picks the line's process settings by the mode's name.
    context_.database.cam_mode_name = mode_name;
    mware::ReadChangeOpenloopToCloseloop();
    if (OnSelectMachine)
        OnSelectMachine(&context_.user.Window());
}

void ModeCommands::LineLinkChanged() {
    const machine::TMachineTypeRow* row = machine::FindMachineType(MachineType);
    if (!row || !line_)
        return;
    const std::string folder = MachineLineFolder(CamModeName);
    const TLineLink link = ReadLineLink(folder, row->Kind);
    machine::LinkSettings().Port = link.Port;
    machine::LinkSettings().BaudRate = link.BaudRate;
    line_->Replace(MakeLineMachine(MachineType, folder, *ProgramPolicy().Machine));
}
