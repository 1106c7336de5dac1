#pragma once

// Keep-out regions of the hatching: figures already turned into the hatch frame (where the
// scan lines are horizontal), with the flags telling the scan-line crossing how to count them.
// Outlines follow the hatching's orientation rule: a dark outline runs counter-clockwise, a
// clear (negative) one clockwise.

#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/rect2.h"

#include <vector>

namespace cutils {

class keepout2 {
public:
    keepout2(const usrcl::geometric::dcomposite2& figure, bool figure_flag, bool inverted,
             double half_width = 0.0)
        : figure_(figure), figure_flag_(figure_flag), inverted_(inverted), half_width_(half_width) {
    }

    const usrcl::geometric::dcomposite2& figure() const { return figure_; }
    // The interiors of the figure's closed outlines count, not only its boundary.
    bool figure_flag() const { return figure_flag_; }
    // Marks a region to fill rather than a region to keep free.
    bool inverted() const { return inverted_; }
    // Half the width of the pen the figure is drawn with: a tool keeps this much further away.
    double half_width() const { return half_width_; }

private:
    usrcl::geometric::dcomposite2 figure_;
    bool figure_flag_;
    bool inverted_;
    double half_width_;
};

using keepouts_type = std::vector<keepout2>;

// The figure with reversed orientation, flattened into one group; circles, flashes, texts and
// marks are copied unchanged. `out` may be `in`.
void inverse(const usrcl::geometric::dcomposite2& in, usrcl::geometric::dcomposite2& out);

// Appends a keep-out made from a copy of the figure turned by `angle` (radians) about the
// origin. side: 0 top, 1 bottom of the board; a bottom-side keep-out that is not inverted is
// stored reversed. Throws std::invalid_argument for any other side.
void push_keepout(const usrcl::geometric::dcomposite2& figure, int side, double angle,
                  bool figure_flag, bool inverted, keepouts_type& list, double half_width = 0.0);

// The rectangle's outline, counter-clockwise from its minimum corner.
void rect_to_polyarc2(const usrcl::geometric::drect2& rect, bool filled, bool negative,
                      usrcl::geometric::polyarc2<double>& out);

// Reverses the outline when its travel breaks the orientation rule (dark counter-clockwise,
// clear clockwise).
void orient_outline(usrcl::geometric::polyarc2<double>& outline);

} // namespace cutils
