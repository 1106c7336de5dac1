#pragma once

// The contour preview: chosen layers and a machining layer shown from the database's preview
// model instead of the document, the layer tree off meanwhile. Layers seen from the board's
// other side come mirrored at the y axis, and the view follows them there, so that the same
// part of the board stays in view.

#include <utility>
#include <vector>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_window_services.h"

class ViewCommands;

class ContourPreview : public Command {
public:
    ContourPreview(const CommandContext& context, ViewCommands& views, CommandEditing& editing,
                   NarrowWindowServices& window)
        : context_(context), views_(views), editing_(editing), window_(window) {}

    // The listed layers and the machining layer of the kind shown from the preview model,
    // mirrored with the view when the kind and side ask for it; the layer tree is off until
    // the preview ends.
    void ViewContoureLayer(int kind, const std::vector<std::pair<long, long>>& layers, bool side);
    void StopViewContoureLayer();
    // The view shows the region mirrored at the y axis.
    void MirrorViewRegion();
    // True while the view shows the region mirrored.
    bool viewMirror = false;

private:
    CommandContext context_;
    ViewCommands& views_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
};
