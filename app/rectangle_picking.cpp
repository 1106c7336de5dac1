// The rectangle the area commands ask for: two corners picked in the view.

#include "app/view_interaction.h"

namespace {

constexpr int prompt_first_corner = 2003;
constexpr int prompt_second_corner = 2004;

} // namespace

bool ViewInteraction::PickRectangle(double& x1, double& y1, double& x2, double& y2) {
    for (;;) {
        double ax = 0, ay = 0;
        if (!PickPoint(host_.MessageText(prompt_first_corner), ax, ay)) {
            host_.ClearStopRequest();
            return false;
        }
        for (;;) {
            double bx = 0, by = 0;
            if (PickPoint(host_.MessageText(prompt_second_corner), bx, by)) {
                // A rectangle needs two distinct corners: the same point is asked again.
                if (bx == ax && by == ay)
                    continue;
                x1 = ax;
                y1 = ay;
                x2 = bx;
                y2 = by;
                return true;
            }
            if (host_.TakeStopRequest())
                return false;
            break; // the second corner refused: start again from the first
        }
    }
}
