#pragma once

// Flashes and points at picked points of the current layer: a flash with the pen of the pen box
// (AddFlash), a point without pen (AddPoint, under the point-or-text entry flag).

#include "app/commands/figures/figure_command_frame.h"

class FlashCommands {
public:
    explicit FlashCommands(FigureCommandFrame& frame) : frame_(frame) {}

    void AddFlashExecute();
    void AddPointExecute();
    // One flash at a point picked under the message; false when the command is to end.
    bool PlaceFlashAttempt(int message, bool with_pen);

private:
    FigureCommandFrame& frame_;
};
