#pragma once

// Where the main window opens: at its saved place when every corner of it lies on some
// monitor's work area (give or take 5 pixels), else centred in the primary work area, shrunk to
// fit.

#include <vector>

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

ScreenRect PlaceWindow(const ScreenRect& saved, const std::vector<ScreenRect>& work_areas,
                       const ScreenRect& primary);
