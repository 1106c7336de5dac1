#pragma once

// What the main window shows while a CAM mode is set up, beyond the mode itself: the task-tray
// icon tells the user that the machine line is in use, and the dry-run track commands, which
// belong to the CAD modes, leave the View menu until the mode ends.

#include "app/commands/command_registry.h"
#include "app/commands/information_services.h"

class MachineModeMarks : public Command {
public:
    MachineModeMarks(const CommandRegistry& actions, InformationServices& services)
        : actions_(actions), services_(services) {}

    // A CAM mode set up: the icon shown with "Into CAM Mode", the dry-run actions hidden.
    void Enter();
    // Its end: the icon hidden, the actions given back to the CAD modes.
    void Leave();

private:
    void ShowDryrunActions(bool visible);

    const CommandRegistry& actions_;
    InformationServices& services_;
};
