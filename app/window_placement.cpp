/*
 * PlaceWindow puts the four corners of the saved rectangle through on_some_monitor one by one and
 * computes a new place only when one fails.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {

constexpr int kMargin = 5;

bool on_some_monitor(int x, int y, const std::vector<ScreenRect>& areas) {
    return std::any_of(areas.begin(), areas.end(), [x, y](const ScreenRect& a) {
        // With left 0 and width 1920, x from -5 to 1924 passes.
        return x >= a.left - kMargin && x < a.left + a.width + kMargin && y >= a.top - kMargin &&
               y < a.top + a.height + kMargin;
    });
}

} // namespace

ScreenRect PlaceWindow(const ScreenRect& saved, const std::vector<ScreenRect>& work_areas,
                       const ScreenRect& primary) {
    // An all-zero rectangle goes back unchanged, before any corner is tested.
    if (saved.left == 0 && saved.top == 0 && saved.width == 0 && saved.height == 0)
        return saved;
    // The last pixel inside counts: left 100 and width 800 give 899.
    const int right = saved.left + saved.width - 1;
    const int bottom = saved.top + saved.height - 1;
    // Corners may lie on different monitors; an empty list fails them all.
    const bool visible = on_some_monitor(saved.left, saved.top, work_areas) &&
                         on_some_monitor(right, saved.top, work_areas) &&
                         on_some_monitor(saved.left, bottom, work_areas) &&
                         on_some_monitor(right, bottom, work_areas);
    if (visible)
        return saved;
    ScreenRect placed;
    placed.width = std::min(saved.width, primary.width);
    placed.height = std::min(saved.height, primary.height);
    // A width of 800 in a primary area 1920 wide from 0 gives left 560.
    placed.left = primary.left + (primary.width - placed.width) / 2;
    placed.top = primary.top + (primary.height - placed.height) / 2;
    return placed;
}
