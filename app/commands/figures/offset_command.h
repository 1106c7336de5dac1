#pragma once

// Offset outlines: the closed chain the user picks (or the figures selected before) gets one or
// more outlines at given distances, outward or inward, with or without arcs at the corners,
// computed by the engine. Chains picked around it next bound the offset, which then runs
// inward between them with sharp corners. The last used parameters are kept in the program
// settings.

#include "app/commands/figures/figure_command_frame.h"

class OffsetCommand {
public:
    explicit OffsetCommand(FigureCommandFrame& frame) : frame_(frame) {}

    void AddOffsetExecute();
    // One pass of the command: sources, bounds, dialog; false when the command is to end.
    bool OffsetCycle();
    // The parameter dialog and, on Ok, the offsets of the selection; with `bounded` (bounds
    // were picked around the sources) inward and without corner arcs whatever the dialog
    // says. False on Cancel.
    bool OffsetDialog(bool bounded);

private:
    FigureCommandFrame& frame_;
};
