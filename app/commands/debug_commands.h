#pragma once

// The developer commands of the main window (category "Debug"), shown with USE_DEBUGTOOLBAR:
// Action1 turns picked filled figures into unfilled figures drawn with an aperture the user
// chooses; DebugTest1 shows chosen layers as the machining preview and DebugTest2 ends it.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/contour_preview.h"
#include "app/commands/narrow_window_services.h"
#include "platform/vcl/menus.h"

class ViewInteraction;

class DebugCommands : public Command {
public:
    DebugCommands(const CommandContext& context, const CommandRegistry& actions,
                  ViewInteraction& interaction, CommandEditing& editing,
                  NarrowWindowServices& window, ContourPreview& preview)
        : context_(context), actions_(actions), interaction_(interaction), editing_(editing),
          window_(window), preview_(preview) {}

    // The menu entries of the commands (owned by `owner`), then the actions shown or hidden.
    void CreateDebugMenu(TComponent& owner, TMenuItem& edit_menu, TMenuItem& view_menu);
    // The development actions shown (or hidden) by USE_DEBUGTOOLBAR.
    void ShowDevelopmentActions();

    // Picked filled figures become unfilled ones drawn with a chosen aperture, pick after pick
    // until Esc (one pass when figures were selected before).
    void Action1Execute();
    // The chosen layers shown as a machining preview, and the preview ended.
    void DebugTest1Execute();
    void DebugTest2Execute();
    // Bound to no action; does nothing.
    void TransPolExecute() {}

    // The figures of the selection that are filled, unfilled with the aperture the user chooses,
    // in one undo step.
    void UnfillSelectedFigures();
    // The aperture chosen among the board's apertures in the editor titled so; -1 cancelled.
    int ChooseBoardAperture(int board_handle, const std::string& title);

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    ViewInteraction& interaction_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
    ContourPreview& preview_;
};
