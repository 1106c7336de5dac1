#pragma once

// The picks in the view as the commands ask for them. The view's interaction object answers
// them; a command holds only this interface, so it can be driven without the window.

#include <functional>
#include <string>

#include "Usrvcl/TCadPaintBox.h"

class CommandPicks {
public:
    using point2 = Usrvcl::point2;
    virtual ~CommandPicks() = default;
    // A point picked in the view under the prompt; false when the user cancelled.
    virtual bool PickPoint(const std::string& prompt, double& x, double& y) = 0;
    // Objects of the pick kind picked under the prompt; false when the user cancelled.
    virtual bool PickObjects(const std::string& prompt, int kind) = 0;
    // Two corners of a rectangle picked (prompts 2003 and 2004); false when abandoned.
    virtual bool PickRectangle(double& x1, double& y1, double& x2, double& y2) = 0;
    // A rectangle dragged with the left button for a zoom (prompts 2003 and 2004); a waiting
    // pick is put aside meanwhile and taken up again after `zoom` ran with the two corners.
    // `zoom` runs only when the drag moved and was not ended by the right button.
    virtual void DragZoomRectangle(
        const std::function<void(const point2& first, const point2& second)>& zoom) = 0;
    // The cancel mark of the last pick cleared, once the command has taken the cancel.
    virtual void ClearCancelled() = 0;
};
