#pragma once

// Parts and layouts: a selection kept in a parts file of its own with a base point, stamped
// into the document as often as the user clicks; and another document's machining boards laid
// out the same way, to panelise several boards on one sheet. The database's process model is
// the scratch model of both; the commands return to the main model on every way out.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"

class TAction;
class ViewInteraction;

class PartsCommands : public Command {
public:
    PartsCommands(const CommandContext& context, const CommandRegistry& actions,
                  ViewInteraction& interaction, CommandEditing& editing)
        : context_(context), actions_(actions), interaction_(interaction), editing_(editing) {}

    // Each runs once at a time: its action is checked while it runs.
    void FileRegistSymExecute();
    void FilePlaceSymExecute();
    void FileLayoutExecute();

private:
    // The open dialog, the file read into the process model with its base point, and the
    // placements; the layout places only the machining boards (kinds 1, 3 and 9).
    void PlaceFromFile(TAction& action, const char* filter, const char* key,
                       const std::string& default_folder, bool layout_only);
    // The file read into the emptied process model; false after the reader's message, or when
    // a base-point field is not a number. The main model is current again afterwards.
    bool ReadPlacementSource(const std::string& path, double& bx, double& by);
    // Angle entries, each followed by placement clicks, until the angle entry is cancelled or
    // a pick is ended by the stop request (which marks the document changed).
    void PlaceByClicks(double bx, double by, bool layout_only);

    CommandContext context_;
    const CommandRegistry& actions_;
    ViewInteraction& interaction_;
    CommandEditing& editing_;
};
