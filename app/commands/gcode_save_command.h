#pragma once

// "Save G-code..." of the CAM modes (File and Machining menus, action CAMSaveGcode): the
// document's machining layers as one G-code program for a controller that takes G-code
// (gcode/program_writer.h), with the tools' values of the machine line's tool tables. The
// dialog chooses the dialect, the side and the layers, the save dialog the file; the choice is
// kept in section "GCode" of the settings file for the next time. The program is written whole
// or not at all.

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

#include <string>

class TAction;

class GcodeSaveCommand : public Command {
public:
    GcodeSaveCommand(const CommandContext& context, std::string settings_file)
        : context_(context), settings_file_(std::move(settings_file)) {}

    // Runs once at a time: the action is checked while it runs.
    void CAMSaveGcodeExecute(TAction& action);

private:
    void Save();

    CommandContext context_;
    std::string settings_file_;
};
