#pragma once

// The conversion defaults of Gerber artwork and NC drill data: the format block of the
// document's last artwork (or drill) board edited on the format page of the format dialog,
// which then becomes the default block of the conversion conditions ("ConvConditions.ini"),
// saved at the end of the run. Without such a board the default block is edited directly.

#include "app/commands/command_context.h"

class ConversionDefaultCommands {
public:
    explicit ConversionDefaultCommands(const CommandContext& context) : context_(context) {}

    // Artwork boards (type 5) and the Gerber default block.
    void DefineGerberDefaultExecute();
    // Drill boards (type 9) and the drill default block.
    void DefineDrillDefaultExecute();

private:
    CommandContext context_;
};
