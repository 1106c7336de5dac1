#pragma once

// Segment offset: parallel copies of a picked line, or concentric copies of a picked arc or
// circle, on the side the user points at; distance and count are typed together in the numeric
// bar ("0.5,3": three copies 0.5 apart) until the bar is cancelled.

#include "app/commands/figures/figure_command_frame.h"

class SegmentOffsetCommand {
public:
    explicit SegmentOffsetCommand(FigureCommandFrame& frame) : frame_(frame) {}

    void AddSegOffsetExecute();
    // One segment picked, its side picked, then copies for each entry of the numeric bar until
    // the bar is cancelled; false when the command is to end.
    bool OffsetSegmentCycle();

private:
    FigureCommandFrame& frame_;
};
