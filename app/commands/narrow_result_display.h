#pragma once

// The narrow-path result list on the main window's view: the list made with its callbacks on
// the view, its rows, how it is shown (modal, or beside the running window in the debug
// tool-bar mode), a result shown in the view (zoomed, its two side patterns selected, the gap's
// ends marked) and the layer visibility that showing one layer alone changes and gives back.
// The search, the clearance check and the host's view callback share it.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/narrow_infomation.h"
#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_window_services.h"

class TForm42;
class ViewCommands;
class ViewInteraction;

// Lengths are shown divided by this: millimetres per inch for the inch unit, else 1.
double DisplayUnitRatio(const CommandView& view);

class NarrowResultDisplay : public Command {
public:
    NarrowResultDisplay(const CommandContext& context, ViewCommands& views,
                        ViewInteraction& interaction, CommandEditing& editing,
                        NarrowWindowServices& window)
        : context_(context), views_(views), interaction_(interaction), editing_(editing),
          window_(window) {}

    // The result list made for the main window: its callbacks on the view, its texts, margin
    // and place.
    std::unique_ptr<TForm42> MakeNarrowResultDialog();
    // Adds a row per result (the width; with the debug level above 0 the sides' patterns).
    void AddNarrowResultRows(TForm42& dialog, const std::vector<cutils::TNarrowInfomation>& rows);
    // Shows the list: modal, or with the debug tool bar on without blocking, most commands off
    // until it is closed (or a stop is asked).
    void RunNarrowResultDialog(TForm42& dialog);
    // The show callback: the box (display units) zoomed, the two side patterns of the current
    // layer selected, the gap's ends marked.
    void ShowNarrowGap(double& x1, double& y1, double& x2, double& y2, int a_handle, int a_index,
                       int b_handle, int b_index, double& ax, double& ay, double& bx, double& by);
    // The view callback: 0-3 scroll, 4 zoom in, 5 zoom out, 6 whole view.
    void NarrowViewCommand(int command);
    // The result list's layer callback: the layer of a shown result becomes the current one,
    // alone on the view.
    void SelectResultLayer(int& board_handle, int& layer_handle);
    // Only the current layer visible (the others remembered, once until they are given back),
    // and the remembered visibility back.
    void IsolateCurrentLayerVisibility();
    void RestoreLayerVisibility();

private:
    CommandContext context_;
    ViewCommands& views_;
    ViewInteraction& interaction_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
    // The visibility of every layer before one was shown alone, by (board, layer) handles.
    std::map<std::pair<int, int>, bool> saved_visibility_;
};
