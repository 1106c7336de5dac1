#pragma once

// The mark points command: the document's mark points listed by name in the point names
// form; when the user chooses to add one, its position is picked in the view and it gets a name
// and a colour. The form's change and delete choices end the command without a change.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_picks.h"
#include "app/commands/settings/settings_services.h"

class MarkPointsCommand {
public:
    MarkPointsCommand(const CommandContext& context, CommandPicks& picks, CommandEditing& editing,
                      SettingsServices& services)
        : context_(context), picks_(picks), editing_(editing), services_(services) {}

    // "追加" picks a new mark (prompt 2035) and names and colours it; a name that exists adds
    // nothing.
    void DefineSPExecute();

private:
    // Picks the position until a point is given (a right click asks again; Esc, or the window
    // closing, gives up), then adds the mark with its name and colour.
    void AddPickedMarkPoint();
    // The name typed for a new mark, asked beside the last click in the layer tree; false when
    // the user cancelled.
    bool AskMarkName(std::string& name);

    CommandContext context_;
    CommandPicks& picks_;
    CommandEditing& editing_;
    SettingsServices& services_;
};
