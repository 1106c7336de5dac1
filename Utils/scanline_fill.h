#pragma once

// Scan-line fill of a keep-out list: parallel hatch segments over the stretches of every scan
// line that lie inside an odd number of keep-out outlines. Hatching at an angle scans in the
// hatch frame (keep-outs arrive turned, see hatch_keepouts.h) and turns the segments back.
//
// The outlines are cut once into y-monotone pieces sorted by their lowest height
// (scan_pieces.h); the scan lines sweep upward over the crossings of the pieces they meet, kept
// in order from line to line, so one line costs about the pieces it meets, never a pass over
// every keep-out nor a sort of every crossing.

#include "Utils/hatch_keepouts.h"
#include "Utils/scan_pieces.h"

#include "usrcl/geometric2/line2.h"

#include <functional>
#include <vector>

namespace cutils {

using xsegments = std::vector<usrcl::geometric::line2<double>>;

// Called every few scan lines with the share of the range done (0 to 100); returns false to
// stop the fill.
using scan_progress = std::function<bool(int percent)>;

// Which stretches of a scan line are kept: those inside an odd number of outlines (the area
// hatching's rule), or those inside a region to fill (an inverted keep-out) and outside every
// other keep-out, counted by winding so that overlapping keep-outs stay free.
enum class fill_rule { even_odd, outside_keepouts };

// The axis-parallel hull of `rect` turned by `angle` about `centre`; `out` may be `rect`.
void rotated_rect_hull(const usrcl::geometric::drect2& rect, double angle,
                       const usrcl::geometric::dpoint2& centre, usrcl::geometric::drect2& out);

// Appends the segment (x0, y) - (x1, y) when x0 < x1.
void add_xsegment(double x0, double x1, double y, xsegments& list);

// One open two-vertex chain per segment; with `filter`, only segments longer than
// `min_length`. Replaces `out`.
void segments_to_composite2(const xsegments& list, bool filter, double min_length,
                            usrcl::geometric::dcomposite2& out);

// The stretches that `rule` keeps on the scan lines y0, y0 + dy, y0 + 2 dy ... below y1 of the
// hatch-frame rectangle `frame` (y grows by repeated addition, the first line lies on the lower
// edge), clipped to its x range and appended to `out` lowest line first, left to right within a
// line. Nothing when dy cannot move the first line. False when the progress callback stopped it.
bool scan_xsegments(const keepouts_type& keepouts, const usrcl::geometric::drect2& frame, double dy,
                    fill_rule rule, xsegments& out, const scan_progress& progress = {});
// The same over keep-outs cut and sorted once (sorted_scan_pieces), for several scans of them.
bool scan_xsegments(const scan_pieces& pieces, const usrcl::geometric::drect2& frame, double dy,
                    fill_rule rule, xsegments& out, const scan_progress& progress = {});
// Sets of lines over the same pieces, swept together: set j's lines begin at first_lines[j] and
// follow `dy` apart below the top of `frame` (laid as scan_xsegments lays them), clipped to its
// x range; set j's stretches replace out[j], lowest line first, left to right within a line, as
// scan_xsegments gives them. A piece enters the sweep once for all the sets. The lines are
// swept in runs of consecutive lines on up to `helpers` threads beside the calling one.
void scan_xsegment_sets(const scan_pieces& pieces, const usrcl::geometric::drect2& frame,
                        const std::vector<double>& first_lines, double dy, fill_rule rule,
                        int helpers, std::vector<xsegments>& out);
// The same over pieces in parts, in no order: each run of lines takes from every part the
// pieces that can cross its lines and sorts them itself, so no sort of all the pieces runs on
// one thread.
void scan_xsegment_sets(const std::vector<const scan_pieces*>& parts,
                        const usrcl::geometric::drect2& frame,
                        const std::vector<double>& first_lines, double dy, fill_rule rule,
                        int helpers, std::vector<xsegments>& out);
// Lays scan lines from the bottom of the turned range upward, `dy` apart, and replaces `out`
// by their inside stretches in unturned coordinates: lowest line first, left to right within a
// line. Gives nothing when dy cannot move the first line. Returns false (and `out` empty) when
// the progress callback stopped the fill.
bool fill_xlines(const keepouts_type& keepouts, const usrcl::geometric::drect2& range, double angle,
                 double dy, usrcl::geometric::dcomposite2& out, const scan_progress& progress = {},
                 fill_rule rule = fill_rule::even_odd);

} // namespace cutils
