#pragma once

// Area hatching (action TransHatchArea): the areas that the picked figures enclose (a click on
// one segment takes its whole chain) are filled with parallel lines of the current aperture on
// the current layer, at the pitch and angle confirmed in a dialog. Where the figures fail to
// close, their open ends are marked on the board's "end vertices" layer, so the user sees why
// an area got no lines. Everything one run adds is one undo step.

#include "app/commands/conversions/conversion_context.h"

class AreaHatchingCommand {
public:
    explicit AreaHatchingCommand(const ConversionContext& services) : services_(services) {}

    // Picks and hatches until the user cancels, or once for a selection taken whole.
    void Run();
    // The pitch and angle dialog; on Ok the areas are hatched. The values go back to the
    // settings.
    void AreaHatchingDialog(double tolerance);
    // The areas of the selection hatched on the current layer, the open ends marked on the
    // board's "end vertices" layer: one undo step.
    void HatchSelectedAreas(double tolerance, double pitch, double angle);
    // The number of the current aperture of the current board; -1 without one.
    int CurrentApertureNumber() const;
    // The handle of the board's "end vertices" layer, made when missing; 0 when it cannot be.
    int EndVerticesLayer(int board);

private:
    ConversionContext services_;
};
