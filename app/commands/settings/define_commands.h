#pragma once

// The grid and system settings commands of the Define menu as one object the registry keeps,
// with the window's side of them owned for their life. (The text, colour and layer settings
// are SettingsCommands; the optimisation and the conversion defaults are conversion commands.)

#include <memory>
#include <utility>

#include "app/commands/command_registry.h"
#include "app/commands/settings/grid_settings_command.h"
#include "app/commands/settings/system_settings_command.h"

class DefineCommands : public Command {
    // Made before the commands that use it.
    std::unique_ptr<SettingsServices> services_;

public:
    // `picks` and `interaction` are the view's interaction object: its picks, and its pick
    // range, candidate limit and cursor that the system settings edit.
    DefineCommands(const CommandContext& context, const CommandRegistry& actions,
                   CommandPicks& picks, ViewInteraction& interaction, CommandEditing& editing,
                   std::unique_ptr<SettingsServices> services)
        : services_(std::move(services)), Grid(context, actions, picks, editing, *services_),
          System(context, interaction, *services_) {}

    GridSettingsCommand Grid;
    SystemSettingsCommand System;

    // Named among the settings handlers without a task: both do nothing.
    void DefineDisplayUnitExecute() {}
    void DefineOutlineExecute() {}
};
