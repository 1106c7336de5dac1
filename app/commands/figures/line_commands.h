#pragma once

// Straight figures with the current aperture as pen: runs of connected segments, each stored as
// its own two-point open chain (so each is undone on its own), and axis-parallel rectangles
// from two opposite corners, stored as one open chain of five points back to the start.

#include "app/commands/figures/figure_command_frame.h"

class LineCommands {
public:
    explicit LineCommands(FigureCommandFrame& frame) : frame_(frame) {}

    void AddSLinesExecute();
    void AddRectangleExecute();
    // One run of segments or one rectangle; false when the command is to end.
    bool LineRunAttempt();
    bool RectangleAttempt();

private:
    FigureCommandFrame& frame_;
};
