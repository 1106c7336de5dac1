#pragma once

// The artwork file commands of the File menu: a Gerber file (RS-274X or RS-274D) or an NC
// drill file read into a new board after the user confirmed its format, and a layer written
// as either. The names the file dialogs proposed last live here, for the program's run.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class TAction;

class ArtworkFileCommands : public Command {
public:
    explicit ArtworkFileCommands(const CommandContext& context) : context_(context) {}

    // Each command runs once at a time: its action is checked while it runs.
    void LoadGerber(TAction& action);
    void SaveGerber(TAction& action);
    void LoadDrill(TAction& action);
    void SaveDrill(TAction& action);

private:
    // The start of a load: false while it runs (its action checked); else the action checked,
    // the pending messages handled and the selections given up.
    bool BeginLoad(TAction& action);
    // One Gerber file into a board of its own, one undo step; false after the message that
    // says why nothing was added.
    bool LoadGerberFile(TAction& action, const std::string& path);

    CommandContext context_;
    std::string last_gerber_load_;
    std::string last_gerber_save_;
    std::string last_drill_load_;
    std::string last_drill_save_;
};
