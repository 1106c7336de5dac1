#pragma once

// The thin-tool gap conversion (action TransNarrow, caption "隙間に加工線"): the layer types,
// the thin tools and four numbers asked in the parameter dialog; for every copper layer and
// every chosen tool the centre lines of the gaps that tool fits, added as paths of a round
// aperture of the tool's diameter to the contour layer of the same side (one undo step per tool
// and layer). The numbers go back to the settings after a run; a cancel changes nothing.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"

class NarrowPathConversion : public Command {
public:
    NarrowPathConversion(const CommandContext& context, const CommandRegistry& actions,
                         CommandEditing& editing)
        : context_(context), actions_(actions), editing_(editing) {}

    // Runs once at a time: its action is checked while it runs.
    void TransNarrowExecute();

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    CommandEditing& editing_;
};
