#pragma once

// The condition commands: the contour, drill and board-outline tool lists edited in the tool
// diameter list, the lands in the land condition dialog, the artwork apertures in the aperture
// editor, and the whole record loaded from or saved as another condition file. Changed tool
// lists go into the aperture tables of the boards that use them.

#include <string>
#include <utility>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class TAction;

class ConditionCommands : public Command {
public:
    // The aperture editor finds the other CAD systems' lists in the install folder.
    ConditionCommands(const CommandContext& context, std::string install_folder)
        : context_(context), install_folder_(std::move(install_folder)) {}

    // The tool list of the action of that name (CondContour, CondDrill, CondOutline); another
    // name does nothing.
    void EditToolList(const std::string& action_name);
    // The lands; they count as changed however the dialog closed.
    void EditLands();
    // The record's artwork apertures, carried into the first artwork board.
    void EditArtwork();
    // The record read from another condition file (kept under the run's own file name) or
    // written as one.
    void Load();
    void Save();
    // Another CAD system's aperture or drill list read with the unit settings of "APL.ini" and
    // shown in the aperture editor only; the action is checked while the kind is chosen.
    void ImportApertureList(TAction& action);

private:
    CommandContext context_;
    std::string install_folder_;
};
