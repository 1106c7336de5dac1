#pragma once

// The optimisation command (action DefineOptimize): the document's tables compacted (what undo
// kept of deleted and undone figures dropped, with the history), and covered drill holes
// merged, as the optimise dialog's two boxes ask.

#include "app/commands/conversions/conversion_context.h"

class OptimiseCommand {
public:
    explicit OptimiseCommand(const ConversionContext& services) : services_(services) {}

    void Run();

private:
    ConversionContext services_;
};
