#pragma once

// The datum commands: the document's origin moved to a point the user picks, with the view
// moved along so that the drawing stays where it was on the screen. DefineDatum leaves a CAM
// mode for the CAD mode while the point is picked; DefineDatumCAM, offered in the CAM modes,
// ends the machining display and picks on the design.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_modes.h"
#include "app/commands/command_picks.h"
#include "app/commands/command_registry.h"

class DatumCommands : public Command {
public:
    DatumCommands(const CommandContext& context, const CommandRegistry& actions,
                  CommandPicks& picks, CommandEditing& editing, CommandModes& modes)
        : context_(context), actions_(actions), picks_(picks), editing_(editing), modes_(modes) {}

    // Each runs once at a time: its action is checked while it runs.
    void DefineDatumExecute();
    void DefineDatumCAMExecute();
    // The common steps: pick, ask message 1030, move the origin and keep the view.
    void MoveDatumToPickedPoint();
    // The view moved with a document shifted by (-x, -y), so the drawing stays on the screen.
    void KeepViewAfterShift(double x, double y);

private:
    // The picked point as a cross point labelled label, in the database and on the view (drawn
    // in exclusive-or: drawing it again takes it off).
    void MarkPoint(const std::string& label, double x, double y);
    // Every cross point off the view and out of the database.
    void RemoveMarks();

    CommandContext context_;
    const CommandRegistry& actions_;
    CommandPicks& picks_;
    CommandEditing& editing_;
    CommandModes& modes_;
};
