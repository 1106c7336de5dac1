#pragma once

// Teardrop: the joint between a round land and a track widened by a filled triangle from a
// picked point to the two points where the tangents from it touch the land's circle.

#include "app/commands/figures/figure_command_frame.h"

class TeardropCommand {
public:
    explicit TeardropCommand(FigureCommandFrame& frame) : frame_(frame) {}

    void AddFilletExecute();
    // The teardrop from (x, y) to the selected round land, in one step; nothing for a land of
    // another shape or a point on or inside it.
    void AddTeardropStep(double x, double y);

private:
    FigureCommandFrame& frame_;
};
