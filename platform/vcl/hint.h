#pragma once

// The hint request of the class library: a control that shows a hint fills it in when the
// pointer rests on it. The window system asks; the control answers with text, place and timing.

#include <string>

#include "platform/vcl/types.h"

struct THintInfo {
    TPoint CursorPos; // client coordinates of the pointer
    TRect CursorRect; // while the pointer stays inside, the hint stays
    TPoint HintPos;   // screen position of the hint window
    std::string HintStr;
    int HideTimeout = 2500; // -1: the hint never vanishes by time
    int ReshowTimeout = 0;  // ms after which the hint is asked for again; 0: never
};

// Fills the request for a hint that stays until the pointer leaves cursorRect and is asked for
// again every half second, so that a changing text is followed. Returns 0 (show) or, for an
// empty text, 1 (no hint).
inline int ShowStickyHint(THintInfo& info, const TRect& cursorRect, const TPoint& pos,
                          const std::string& text) {
    if (text.empty())
        return 1;
    info.CursorRect = cursorRect;
    info.HintPos = pos;
    info.HintStr = text;
    info.HideTimeout = -1;
    info.ReshowTimeout = 500;
    return 0;
}
