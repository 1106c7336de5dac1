#pragma once

// The mode menu's commands: a CAD mode or a machine mode set up, the menu's check mark on the
// entry of the current action, and the machine line that a machine mode chooses, whose
// settings are read from its folder.

#include <memory>
#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"
#include "platform/vcl/types.h"

class ModeWindow;
class TMachineLine;

class ModeCommands : public Command {
public:
    ModeCommands(CommandContext context, ModeWindow& window);
    ~ModeCommands() override;

    // Only the mode menu's entry of the current action checked.
    void UpdateChecks();
    // The CAD mode set up, the checks set, the developer's actions shown as the settings ask;
    // the machine line's machine is let go.
    void EnterCadMode(const std::string& mode_name);
    // The machine mode of the current action set up, the checks set and its machine chosen; a
    // name that no machine line has changes nothing.
    void EnterMachineMode();
    // The mode the program starts in, set up as a CAD mode is; a machine mode also chooses its
    // machine.
    void EnterStartMode(const std::string& mode_name);
    // The machine of a machine mode chosen: its type taken, a machine of the type's kind made
    // for the line (the one before it let go) and made the current one, the line's settings
    // files read from its folder into the window's machine settings, the type
    // written to the line's "Config.sys", the mode's name given to the database (which picks
    // the line's process settings by it), the open-to-closed-loop switch of section Study read
    // again, and OnSelectMachine raised; nothing for a name that no machine line has.
    void SelectMachineForMode(const std::string& mode_name);
    // The line's link settings changed in its folder: the machine layer's link settings and
    // the line's machine (made anew, its state kept) take them.
    void LineLinkChanged();

    // The machine mode chosen last, and the machine type it drives (0 none).
    std::string CamModeName;
    int MachineType = 0;
    // Runs once a machine mode has chosen its machine (its line's settings read).
    TNotifyEvent OnSelectMachine;

private:
    CommandContext context_;
    ModeWindow& window_;
    // The machine of the machine mode that is on; none in a CAD mode.
    std::unique_ptr<TMachineLine> line_;
};
