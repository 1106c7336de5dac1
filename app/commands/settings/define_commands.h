#pragma once

// The settings commands of the Define and conversion-condition menus that work on the dialog
// library and the CAD forms - grid, system settings, optimisation, mark points and the Gerber
// and drill conversion defaults - as one object the registry keeps, with the window's side of
// them owned for their life. (The text, colour and layer settings are SettingsCommands.)

#include <memory>
#include <utility>

#include "app/commands/command_registry.h"
#include "app/commands/settings/conversion_default_commands.h"
#include "app/commands/settings/grid_settings_command.h"
#include "app/commands/settings/mark_points_command.h"
#include "app/commands/settings/optimise_command.h"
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
          System(context, interaction, *services_), Optimise(context, editing),
          MarkPoints(context, picks, editing, *services_), ConversionDefaults(context) {}

    GridSettingsCommand Grid;
    SystemSettingsCommand System;
    OptimiseCommand Optimise;
    MarkPointsCommand MarkPoints;
    ConversionDefaultCommands ConversionDefaults;

    // Named among the settings handlers without a task: both do nothing.
    void DefineDisplayUnitExecute() {}
    void DefineOutlineExecute() {}
};
