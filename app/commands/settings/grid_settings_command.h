#pragma once

// The grid command: shown or hidden, the pitch and the minor divisions in the grid dialog of
// the dialog library, and a new origin picked in the view when the dialog's box to keep it is
// cleared. Both directions take one pitch and one division count; the origin texts of the
// dialog are shown only.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_picks.h"
#include "app/commands/command_registry.h"
#include "app/commands/settings/settings_services.h"

class GridSettingsCommand {
public:
    GridSettingsCommand(const CommandContext& context, const CommandRegistry& actions,
                        CommandPicks& picks, CommandEditing& editing, SettingsServices& services)
        : context_(context), actions_(actions), picks_(picks), editing_(editing),
          services_(services) {}

    // A refused pitch (1095) or division count (1083) shows its message and the dialog comes
    // back with what was typed; the action "ViewGrid" follows the visibility chosen.
    void DefineGridExecute();

private:
    // The origin picked in the view (prompt 2035) and confirmed (1030); "No" picks again. False
    // when the pick was abandoned (the stop request is cleared then).
    bool PickGridOrigin(double& x, double& y);

    CommandContext context_;
    const CommandRegistry& actions_;
    CommandPicks& picks_;
    CommandEditing& editing_;
    SettingsServices& services_;
};
