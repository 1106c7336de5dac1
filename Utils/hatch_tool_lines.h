#pragma once

// Hatch lines of one tool: parallel scan lines at a fixed pitch across a rectangle, kept where
// the tool's centre may run (inside the regions to fill, clear of every keep-out by the tool's
// distance), then linked into zig-zag chains, the open tool paths that become hatching
// patterns. The work is done in the hatch frame, where the lines are horizontal; keep-outs
// arrive already turned into it (see hatch_keepouts.h) and the chains are turned back.

#include "Utils/hatch_keepouts.h"
#include "Utils/scanline_fill.h"

#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/rect2.h"

#include <optional>

namespace cutils {

// How the free stretches of the scan lines are linked into chains.
struct hatch_linking {
    bool downward = false;      // chains start on the highest line and run down
    bool length_filter = false; // drop chains whose scan length is not above `epsilon`
    double epsilon = 0.0;
    bool band = false; // end a chain once it spans `band_width` across the lines
    double band_width = 0.0;
};

// The distance from a keep-out's figure that a tool of radius r with start factor s keeps:
// r + w - min(2 r s, w), at least 0; 0 for a region to fill. So the cut overlaps the stroke of
// the keep-out's own pen by min(2 r s, w).
double keepout_distance(const keepout2& keepout, double r, double s);

// The keep-outs widened by their distances into plain regions the scan lines can count: every
// edge of a figure becomes the band of points within the distance (round ends), interiors of
// closed outlines join when the figure flag is set. Regions to fill are taken as they are.
keepouts_type widened_keepouts(const keepouts_type& keepouts, double r, double s);
// One keep-out widened: itself when it is a region to fill, nothing when it bounds nothing.
std::optional<keepout2> widened_keepout(const keepout2& keepout, double r, double s);

// Appends the free stretches of the scan line y between x0 and x1 for a tool of radius r and
// start factor s. With `any_inverted` the line is blocked outside the regions to fill.
void infill_composite2_xline2(const keepouts_type& keepouts, double r, double s, double x0,
                              double x1, double y, bool any_inverted, xsegments& out);

// The number of guide lines per pitch that a link between two scan lines is routed over: the
// free stretches of the lines between them (see `infill_composite2_rect2_1`).
constexpr int kLinkGuides = 4;

// Links the segments (stored line after line in increasing y, left to right within a line)
// into boustrophedon chains, each an open chain of corner vertices.
//
// `guides`, when given, holds the free stretches of lines laid between the scan lines (in the
// same order). A straight link between the ends of two scan lines cuts into a keep-out whose
// border bulges between them (a round pad's clearance circle), so a link is then routed along
// the scan lines and across at the inner end: it crosses where every guide line in between is
// free. A link that no free crossing serves ends the chain.
usrcl::geometric::dcomposite2 infill_composite2_rect2_1(double pitch, const xsegments& segments,
                                                        const hatch_linking& linking,
                                                        const xsegments* guides = nullptr);

// Links the midpoints of the segments of consecutive lines; a single segment stays itself. A
// link crossing a guide line where it is blocked ends the chain.
usrcl::geometric::dcomposite2 infill_midpoints_rect2(double pitch, const xsegments& segments,
                                                     const hatch_linking& linking,
                                                     const xsegments* guides = nullptr);

// The chains of one tool of radius r over `rect` (document coordinates), hatching at `angle`
// (radians) with lines `pitch` apart, in document coordinates. With `optimise` the lines are
// linked through their midpoints. Empty when the pitch cannot advance a line.
usrcl::geometric::dcomposite2 hatch_tool_lines(const keepouts_type& keepouts, double r, double s,
                                               const usrcl::geometric::drect2& rect, double angle,
                                               double pitch, bool optimise,
                                               const hatch_linking& linking);

} // namespace cutils
