#pragma once

// The view's menu of a right click while no command waits for input, and the two selections
// it offers: by aperture (the grouping mask, which restricts the next rectangle selection to
// the chosen apertures of the current layer) and by series (the chain of lines and arcs
// through one clicked element), and an item that does nothing.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_window_services.h"

class ViewInteraction;

class ViewIdleMenu : public Command {
public:
    ViewIdleMenu(const CommandContext& context, ViewInteraction& interaction,
                 CommandEditing& editing, NarrowWindowServices& window)
        : context_(context), interaction_(interaction), editing_(editing), window_(window) {}

    void ShowIdleMenu();
    // The apertures of the current board offered in the grouping-mask dialog; those chosen
    // restrict the next rectangle selection to the current layer's patterns of them.
    void SelectByGroupingMask();
    // One element clicked in the view, the series through it selected. With the diagnosis
    // switch each direction is offered for confirmation, a right click trying the other one.
    void SelectSeriesSegments();

    // The last series search selected the closed filled figure of the element whole.
    bool wholeFigureMarker = false;

private:
    // The selection cleared and the series through the clicked element traced and shown; the
    // database's answer (-1 refused, 0 none, else the elements).
    int TraceClickedSeries(bool reverse);
    int ConfirmSeriesDirections();

    CommandContext context_;
    ViewInteraction& interaction_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
};
