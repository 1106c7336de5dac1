#pragma once

// Point figures (flashes without pen) at characteristic points of existing figures: where two
// picked figures cross, and at both ends of one picked figure. The points go to the current
// layer; the points of one pick are one undo step.

#include "app/commands/figures/figure_command_frame.h"

class FigurePointCommands {
public:
    explicit FigurePointCommands(FigureCommandFrame& frame) : frame_(frame) {}

    void AddCrossPointExecute();
    void AddEndPointExecute();
    // Points without pen at the first (which & 1) and second (which & 2) point in one step;
    // with none only the view and the actions are refreshed.
    void AddPointsStep(int which, double x1, double y1, double x2, double y2);

private:
    FigureCommandFrame& frame_;
};
