// The mode menu: its check marks, the CAD mode commands and the machine mode switch, which
// also hands the machine type of the chosen line to the machine link.

#include "app/commands/debug_commands.h"
#include "app/main_window.h"
#include "app/mode_table.h"

namespace {

// The machine type that each machine mode drives.
struct MachineModeEntry {
    const char* mode;
    int machine_type;
};

constexpr MachineModeEntry kMachineModes[] = {
    {"ModeCAMMosaic2", 6}, {"ModeCAM40RS", 6},   {"ModeCAMVX", 8},
    {"ModeCAMWQ", 12},     {"ModeCAMBK", 10},    {"ModeCAMQY", 2},
    {"ModeCAM602", 14},    {"ModeCAMBENCH", 16}, {"ModeCAMSELFRUN", 18},
};

} // namespace

int MachineTypeForMode(const std::string& mode_name) {
    for (const MachineModeEntry& entry : kMachineModes)
        if (mode_name == entry.mode)
            return entry.machine_type;
    return 0;
}

void TForm1::UpdateModeChecks() {
    for (int i = 0; i < MenuAppChange->Count(); ++i)
        if (TAction* action = MenuAppChange->Items(i)->Action())
            action->Checked = false;
    for (int i = 0; i < MenuAppChange->Count(); ++i) {
        TAction* action = MenuAppChange->Items(i)->Action();
        if (action && action->Name() == CurrentActionName) {
            action->Checked = true;
            return;
        }
    }
}

void TForm1::ModeCADExecute(const std::string& mode_name) {
    SetupMode(mode_name);
    UpdateModeChecks();
    Debug->ShowDevelopmentActions();
}

void TForm1::ModeCAMExecute(TObject*) {
    const std::string mode_name = CurrentActionName;
    const int machine_type = MachineTypeForMode(mode_name);
    if (machine_type == 0)
        return;
    CamModeName = mode_name;
    SetupMode(mode_name);
    UpdateModeChecks();
    SelectMachineForMode(mode_name);
}

void TForm1::SelectMachineForMode(const std::string& mode_name) {
    const int machine_type = MachineTypeForMode(mode_name);
    if (machine_type == 0)
        return;
    MachineType = machine_type;
    mware::LoadMachineSettings(Machine, MachineLineFolder(mode_name));
    if (OnSelectMachine)
        OnSelectMachine(this);
}
