#pragma once

// Lands and holes of through-hole pads. Hole placement puts drill flashes on the drill board,
// whose layer is current while it runs. Land placement puts a whole land combination of the
// conditions at each click: the pad on the top side, the bottom side or both, and its drill;
// the pen box lists the land combinations meanwhile.

#include "app/commands/figures/figure_command_frame.h"
#include "app/commands/figures/flash_commands.h"

class LandCommands {
public:
    LandCommands(FigureCommandFrame& frame, FlashCommands& flashes)
        : frame_(frame), flashes_(flashes) {}

    void AddHoleExecute();
    void AddRandExecute();

private:
    // One land combination at a picked point; false when the command is to end.
    bool PlaceLandAttempt(int system_board, int drill_board);

    FigureCommandFrame& frame_;
    // The holes are flashes of the drill pens.
    FlashCommands& flashes_;
};
