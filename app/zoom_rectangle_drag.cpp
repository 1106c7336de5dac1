// The zoom's rectangle: dragged with the left button in the view while input state 5 waits.
// A pick that was waiting when the zoom started is put aside and taken up again, so the zoom
// can run in the middle of another command.

#include "app/view_interaction.h"
#include "platform/vcl/application.h"

namespace {

constexpr int kZoomDragState = 5;
constexpr int prompt_first_corner = 2003;
constexpr int prompt_second_corner = 2004;

} // namespace

void ViewInteraction::DragZoomRectangle(
    const std::function<void(const point2& first, const point2& second)>& zoom) {
    const bool suspended = inputState != 0;
    if (suspended)
        SuspendInteraction();
    inputState = kZoomDragState;
    leftDown = false;
    host_.SetStatusPanel(2, host_.MessageText(prompt_first_corner));
    while (inputState != 0 && !host_.Ending()) {
        Application->HandleMessage();
        if (leftDown)
            host_.SetStatusPanel(2, host_.MessageText(prompt_second_corner));
    }
    const bool moved = pickPoint.x() != releasePoint.x() || pickPoint.y() != releasePoint.y();
    if (moved && lastButton != mbRight)
        zoom(pickPoint, releasePoint);
    if (suspended) {
        ResumeInteraction();
    } else {
        numericRepeat = false;
        rubberKind = 0;
        host_.SetStatusPanel(2, "");
        host_.SetStatusPanel(1, "");
        pickPending = false;
    }
}
