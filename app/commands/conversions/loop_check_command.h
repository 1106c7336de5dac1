#pragma once

// The closed-loop check (action DXFLoopCheck): the layers chosen in the correction-options
// dialog are marked for the correction, which examines and repairs their drawings in one undo
// step and files its findings as diagnosis layers; the marks are taken away again on every end.

#include "app/commands/conversions/conversion_context.h"

class LoopCheckCommand {
public:
    explicit LoopCheckCommand(const ConversionContext& services) : services_(services) {}

    void Run();

private:
    ConversionContext services_;
};
