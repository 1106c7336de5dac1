#pragma once

// The tool list of the Information menu: for the top and bottom process layers, the routing
// layer and the drill layer, the tools their patterns use with their sizes and, in the CAM
// modes, per tool and path kind the machining time, the kind, whether the machine skips the
// tool and its value in the machine's tool table. The list's condition buttons open the
// machining conditions and then show the list again, until it is closed.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"
#include "app/commands/information_display.h"
#include "app/commands/information_services.h"
#include "app/commands/tool_path_source.h"

class ViewInteraction;

class ToolListCommand : public Command {
public:
    ToolListCommand(const CommandContext& context, const CommandRegistry& actions,
                    ViewInteraction& interaction, InformationServices& services,
                    ToolPathSource& tool_paths)
        : context_(context), actions_(actions), interaction_(interaction), services_(services),
          tool_paths_(tool_paths), display_(context, services) {}

    // Runs once at a time: its action is checked while it runs.
    void ViewToolDisplayExecute();
    // Builds and shows the list once: 0 after its close button, 1 to 3 after a condition button.
    int ViewToolDisplaySub();
    // The machine's tool-table value of a tool of the layer type's table; empty outside it.
    std::string ToolTableValue(int layer_type, int tool) const;

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    ViewInteraction& interaction_;
    InformationServices& services_;
    ToolPathSource& tool_paths_;
    InformationDisplay display_;
};
