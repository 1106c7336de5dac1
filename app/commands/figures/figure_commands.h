#pragma once

// The figure-creation commands of the window (category "Add") as one object the registry keeps:
// the frame they share and a command object per kind of figure. The rows of the command table
// run the kinds' handlers; the window reads the frame's flags of the running kinds.

#include <memory>
#include <utility>

#include "app/commands/command_registry.h"
#include "app/commands/figures/arc_commands.h"
#include "app/commands/figures/circle_commands.h"
#include "app/commands/figures/figure_command_frame.h"
#include "app/commands/figures/figure_point_commands.h"
#include "app/commands/figures/flash_commands.h"
#include "app/commands/figures/land_commands.h"
#include "app/commands/figures/line_commands.h"
#include "app/commands/figures/offset_command.h"
#include "app/commands/figures/pattern_command.h"
#include "app/commands/figures/segment_offset_command.h"
#include "app/commands/figures/teardrop_command.h"
#include "app/commands/figures/text_command.h"

class FigureCommands : public Command {
    // The window's side of the commands, owned here for the commands' life (made before the
    // frame that uses it).
    std::unique_ptr<FigureServices> services_;

public:
    FigureCommands(const CommandContext& context, const CommandRegistry& actions,
                   CommandEditing& editing, std::unique_ptr<FigureServices> services,
                   ViewInteraction& interaction)
        : services_(std::move(services)),
          Frame(context, actions, editing, *services_, interaction) {}

    FigureCommandFrame Frame;
    FlashCommands Flashes{Frame};
    LandCommands Lands{Frame, Flashes};
    PatternCommand Patterns{Frame};
    LineCommands Lines{Frame};
    ArcCommands Arcs{Frame};
    CircleCommands Circles{Frame};
    SegmentOffsetCommand SegmentOffsets{Frame};
    FigurePointCommands Points{Frame};
    TeardropCommand Teardrops{Frame};
    TextCommand Texts{Frame};
    OffsetCommand Offsets{Frame};
};
