#pragma once

// The optimisation command: the document's tables compacted (what undo kept of deleted and
// undone figures dropped, with the history), and covered drill holes merged.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"

class OptimiseCommand {
public:
    OptimiseCommand(const CommandContext& context, CommandEditing& editing)
        : context_(context), editing_(editing) {}

    // The optimise dialog's two boxes choose the compaction and the merge; Cancel does neither.
    void DefineOptimizeExecute();

private:
    CommandContext context_;
    CommandEditing& editing_;
};
