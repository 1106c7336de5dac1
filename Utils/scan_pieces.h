#pragma once

// The outlines of a keep-out list cut into y-monotone pieces, for the scan-line fills of
// scanline_fill.h: every circle as a disc, and the closed chains of the keep-outs whose figure
// flag is set, their straight edges as they are and their arcs cut at their highest and lowest
// points. Polygons, flashes, texts and marks bound nothing.
//
// The pieces are sorted by their lowest height once, so that several scans of the same keep-outs
// (a hatch's scan lines and the guide lines between them) share one cut and one sort.

#include "Utils/hatch_keepouts.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace cutils {

// A y-monotone piece of an outline: a straight edge or a monotone arc piece. A scan line at
// height y meets it when lo <= y < hi; the upper end is left out so that a vertex passed
// through is counted once and a local top or bottom twice or never.
struct scan_piece {
    double lo = 0.0;
    double hi = 0.0;
    // Straight edge: its two end points (x0, y0), (x1, y1). Arc piece: its centre (x0, y0) and
    // radius r (x1 holds it); `right` when the piece is the circle's right half.
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    // +1 where a walk to the right enters the region, -1 where it leaves.
    std::int8_t sign = 1;
    bool arc = false;
    bool right = false;
    // Whether the piece bounds a region to fill (an inverted keep-out) or a region to keep free.
    bool fill = false;

    double x_at(double y) const {
        if (!arc)
            return x0 + (y - y0) * (x1 - x0) / (y1 - y0);
        const double r = x1;
        const double d = r * r - (y - y0) * (y - y0);
        if (d < 0.0)
            return x0;
        return right ? x0 + std::sqrt(d) : x0 - std::sqrt(d);
    }
};

// Pieces, for a sweep in ascending order of their lowest height.
using scan_pieces = std::vector<scan_piece>;

// Appends the pieces that bound the keep-out's regions.
void append_scan_pieces(const keepout2& keepout, scan_pieces& out);
// The same keep-out by keep-out.
void append_scan_pieces(const keepouts_type& keepouts, scan_pieces& out);

// The pieces in ascending order of their lowest height, pieces of equal heights in their order.
scan_pieces sorted_by_height(const scan_pieces& pieces);
// The same for the pieces of `parts` taken in order as one list, without joining them first.
scan_pieces sorted_by_height(const std::vector<const scan_pieces*>& parts);

// The pieces that bound the keep-outs' regions, sorted by their lowest height.
scan_pieces sorted_scan_pieces(const keepouts_type& keepouts);

} // namespace cutils
