#pragma once

// The automatic drill command (action TransTransAutoDrill): the parameters and the layers
// asked in the generic parameter dialog, the chosen layers marked for the assignment, the holes
// of the source layer turned into drill hits (and large holes into circles) in one undo step,
// the converted sources deleted, and the marks taken away on every end.

#include "app/commands/conversions/conversion_context.h"

class AutoDrillCommand {
public:
    explicit AutoDrillCommand(const ConversionContext& services) : services_(services) {}

    void Run();

private:
    ConversionContext services_;
};
