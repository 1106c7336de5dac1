#pragma once

// The narrow-path view command (action ViewNarrowPath, caption "隘路探索"): the layer and the
// two gap bounds asked in the dialog library's narrow-path dialog, the search of that layer (or
// a saved result file read instead), and the gaps shown one by one in the result list. The
// document is not changed; the view state (current layer, visibility, draw style, selection
// marks) is given back at the end, the current layer staying the one shown.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_result_display.h"
#include "app/commands/narrow_window_services.h"

class NarrowPathView : public Command {
public:
    NarrowPathView(const CommandContext& context, const CommandRegistry& actions,
                   NarrowResultDisplay& display, CommandEditing& editing,
                   NarrowWindowServices& window)
        : context_(context), actions_(actions), display_(display), editing_(editing),
          window_(window) {}

    // Runs once at a time: its action is checked while it runs.
    void ViewNarrowPathExecute();

private:
    struct Run;
    // The dialog's answers into the run; false when it was cancelled or a bound is no number.
    bool AskRun(Run& run);
    // The gaps of the chosen layer, or those of a result file; false when there is nothing to
    // show.
    bool SearchLayer(Run& run);
    bool ReadResultFile(Run& run);

    CommandContext context_;
    const CommandRegistry& actions_;
    NarrowResultDisplay& display_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
};
