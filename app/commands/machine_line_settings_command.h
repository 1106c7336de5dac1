#pragma once

// "Machine line settings..." of the CAM modes (Machining menu, action CAMLineSettings): how
// this computer reaches the machine of the mode's line, the port and the baud rate, chosen in
// the line settings dialog and kept in the line's PCNATIV.SYS; the line's machine takes them
// at once (its next connection uses them). Outside a machine mode it says that the machine
// line's settings were not read (message 29000).

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class ModeCommands;

class MachineLineSettingsCommand : public Command {
public:
    MachineLineSettingsCommand(const CommandContext& context, ModeCommands& modes)
        : context_(context), modes_(modes) {}

    void CAMLineSettingsExecute();

private:
    CommandContext context_;
    ModeCommands& modes_;
};
