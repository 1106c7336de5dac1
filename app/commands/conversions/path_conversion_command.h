#pragma once

// The path conversion (action ProcePath) replaces picked texts by machinable geometry until
// the user cancels: a text in the built-in stroke font becomes its strokes as line and arc
// paths on the current layer with the current pen, a text in another font the outlines of its
// characters on its own layer. Each converted text is one undo step.

#include "app/commands/conversions/conversion_context.h"

class PathConversionCommand {
public:
    explicit PathConversionCommand(const ConversionContext& services) : services_(services) {}

    // Picks and converts texts until the user cancels.
    void Run();
    // One pick and conversion; true when the user asked to stop.
    bool PathConversionCycle();

private:
    ConversionContext services_;
};
