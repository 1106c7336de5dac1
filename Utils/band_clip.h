#pragma once

// Clipping chains by the bands of keep-out strokes: from every edge of the chains the parameter
// ranges are removed that run inside a stroke of the keep-outs (the round ends of its edges when
// asked, the band of an arc around a concentric arc, the band of a line along a line); what
// is left of each edge comes back as one-edge chains.

#include "Utils/land_keepouts.h"

#include "usrcl/geometric2/region1.h"

namespace mware {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::detail::region1;
using usrcl::geometric::detail::region1_subtract;

// The switches of the band clip.
struct band_clip_switches {
    bool use_epsilon = false;
    double epsilon = 0.0; // edge-list tolerance and shortest piece kept
    bool parallel_arc = false;
    double arc_tolerance = 0.0; // radians: concentric arcs this close in both angles vanish
    bool end_caps = false;
};

// Remove from the edge's region where it runs inside the circle of radius r about `center`.
void subtract_circle_arc(const darc2& arc, const dpoint2& center, double r, region1& region);
void subtract_circle_line(const dline2& line, const dpoint2& center, double r, region1& region);
// Remove where the clip arc runs inside the band of half width h about a concentric keep-out
// arc; the parallel form empties the region when both angles agree within the tolerance.
void subtract_arc_band(const darc2& clip, const darc2& keepout, double h, region1& region);
void subtract_arc_band_parallel(const darc2& clip, const darc2& keepout, double h, double tolerance,
                                region1& region);
// Remove where the clip line runs inside the band of half width h along the keep-out line.
void subtract_line_band(const dline2& clip, const dline2& keepout, double h, region1& region);

// Clips the chains (half pen width w) by the keep-outs of an index built with the stroke
// growth. `result` receives the pieces in every case; true when the number of intervals left
// differs from the number of edges.
bool clip_by_bands(const dpolyarc2s_type& chains, const keepout_index& keepouts, double w,
                   const band_clip_switches& switches, dpolyarc2s_type& result);

} // namespace mware
