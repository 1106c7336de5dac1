#pragma once

// The dry-run tracks of the View menu: the moves of the tool between the machining paths of
// the current layer, where it travels up without cutting, shown as layers of their own (one
// per tool, layer type 19, white; one undo step) and taken away again (one undo step). The two
// actions work as a pair: while the tracks are shown only the hiding action is enabled.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/tool_path_source.h"

class TComponent;
class TMenuItem;

class DryrunTracks : public Command {
public:
    DryrunTracks(const CommandContext& context, const CommandRegistry& actions,
                 CommandEditing& editing, ToolPathSource& tool_paths)
        : context_(context), actions_(actions), editing_(editing), tool_paths_(tool_paths) {}

    // The two entries ("MenuViewDryRun", "MenuViewUnDryRun") added to the View menu.
    void BuildMenu(TComponent& owner, TMenuItem& view_menu);
    void ViewDryrunTracksExecute();
    void ViewDisableDryrunExecute();
    // Every layer of the tracks' type, of every board, deleted in one undo step.
    void DeleteDryrunLayers();

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    CommandEditing& editing_;
    ToolPathSource& tool_paths_;
};
