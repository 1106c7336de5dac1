#pragma once

// Small rules the figure-creation commands share.

#include "Usrvcl/TCadPaintBox.h"

class TAction;
class TForm1;

// Two picked points are the same when both coordinates are exactly equal: such a point is
// asked again rather than making a figure without extent.
inline bool same_point(const Usrvcl::point2& a, const Usrvcl::point2& b) {
    return a.x() == b.x() && a.y() == b.y();
}

// Whether the arc about `centre` from `start` to `end` through `middle` runs clockwise: going
// counter-clockwise from the start, the end comes before the middle point.
bool arc_runs_clockwise(const Usrvcl::point2& centre, const Usrvcl::point2& start,
                        const Usrvcl::point2& middle, const Usrvcl::point2& end);

// The text placement command (action "AddString"): a text at each picked point of the current
// layer until Esc; message 1041 and no start when the current font is not in the font list.
void PlaceTexts(TForm1& form, TAction& action);
