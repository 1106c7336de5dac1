#pragma once

// The DXF commands of the File menu: a drawing read into a new board of drawing artwork with
// one layer per DXF layer, after the user checked the aperture table and chose the layers' area
// conversion, the scale and the unit (one undo step; a failed or cancelled load leaves the
// document as it was); every visible layer but the user layers written as one drawing; and the
// conversion defaults shown. The scale the layers dialog proposes and the names the file
// dialogs proposed last live here, for the program's run.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class TAction;

class DxfFileCommands : public Command {
public:
    explicit DxfFileCommands(const CommandContext& context) : context_(context) {}

    // Each runs once at a time: its action is checked while it runs.
    void Load(TAction& action);
    void Save(TAction& action);
    // The DXF settings dialog with the scale; nothing it shows is taken back.
    void ShowDefaults();

    // The scale the layers dialog proposes (1 at start); a load never changes it.
    double Scale = 1.0;
    // The file the open dialog proposes; after a load the loaded path.
    std::string LastLoadName;
    // The name the save dialog proposes: the last one chosen, as typed.
    std::string LastSaveName;

private:
    CommandContext context_;
};
