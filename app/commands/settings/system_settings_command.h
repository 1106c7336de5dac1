#pragma once

// The system settings command: the pick range, the candidate limit, the decimals of measured
// values, the backup unit and switches in the system settings form, taken back on OK into the
// view's interaction, the window, the database and the program settings.

#include "app/commands/command_context.h"
#include "app/commands/settings/settings_services.h"

class ViewInteraction;

class SystemSettingsCommand {
public:
    SystemSettingsCommand(const CommandContext& context, ViewInteraction& interaction,
                          SettingsServices& services)
        : context_(context), interaction_(interaction), services_(services) {}

    // The form closes only on four integers; decimals outside 1..19 become 3.
    void DefineSystemExecute();

private:
    CommandContext context_;
    ViewInteraction& interaction_;
    SettingsServices& services_;
};
