/*
 * Measures the gaps between two edges by asking a generator for candidate segments and filtering
 * them. The three Measure functions first drop pairs that need no measuring, then share `measure`,
 * which checks width, outline, narrowest gap so far and copper before it appends to the parallel
 * arrays. The running minimum kept in the output makes the result depend on the order in which
 * pairs arrive. Scratch lists belong to the thread, so searching threads do not share them.
 */
#include "mware/narrow_gaps.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_clearance.h"
#include "Utils/geom_nearest.h"
#include "Utils/inside_tests.h"
#include "Utils/line_records.h"
#include "Utils/narrow_gap_candidates.h"
#include "Utils/utils_math.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;

constexpr double kHalfPi = 1.5707963267948966;
// Also widens the search box in IsGapObstructed, so that contours whose boxes count as equal
// within this tolerance are among those found.
constexpr double kBoxesEqual = 0.001;
constexpr double kSameEnd = 0.000001;

const TutilsPath& path_of(const TNarrowContours& layer, TNarrowEdge e) {
    return layer.edge_paths[e.contour][e.edge];
}

// Reads two vertices, so the edge must be a straight line; an arc holds only one.
TutilsLine line_of(const TNarrowContours& layer, TNarrowEdge e) {
    const auto& v = path_of(layer, e).vertices;
    return TutilsLine(v[0], v[1]);
}

// The reference points into the layer and holds only while its edge paths stay unchanged.
const TutilsVertex& arc_of(const TNarrowContours& layer, TNarrowEdge e) {
    return path_of(layer, e).vertices[0];
}

// The box the same-contour distance test uses: an arc's whole circle, a line's own box.
cutils::TRectCorners test_box(const TNarrowContours& layer, TNarrowEdge e) {
    // A circle's box can be larger than that of its arc but not smaller, so the distance may come
    // out too short, never too long: a pair may be measured in vain, but none within reach is
    // dropped.
    if (!layer.is_arc(e.contour, e.edge)) {
        const edge_boxes::box& own = layer.own_boxes[e.contour][e.edge];
        return {own.min_corner().get<0>(), own.min_corner().get<1>(), own.max_corner().get<0>(),
                own.max_corner().get<1>()};
    }
    const TutilsVertex& a = arc_of(layer, e);
    return {a.x - a.radius, a.y - a.radius, a.x + a.radius, a.y + a.radius};
}

// Edges are at least as far apart as their boxes: boxes 0.5 apart cannot hold a gap below an upper
// bound of 0.3, so the generator need not run.
bool boxes_too_far(const TNarrowContours& layer, TNarrowEdge first, TNarrowEdge second,
                   double upper) {
    double d = 0;
    cutils::geom_rect_distance(test_box(layer, first), test_box(layer, second), d);
    return d > upper;
}

// Only the second number is replaced. The first stays as it is, and `measure` compares that one
// alone to tell whether two contours belong to different patterns.
std::pair<long, int> side_of(const TNarrowContours& layer, int contour) {
    const int kind = layer.kinds[contour];
    std::pair<long, int> side = layer.handles[contour];
    if (kind == kNarrowRegion || kind == kNarrowRoundFlash || kind == kNarrowRectangleFlash)
        side.second = -1;
    return side;
}

enum class pair_type { line_line, line_arc, arc_arc };

// The candidates of one edge pair: room kept by each searching thread from one pair to the next
// (a layer measures hundreds of thousands of pairs, each of one to a few candidates).
struct pair_candidates {
    std::vector<double> widths;
    std::vector<TutilsLine> segments;
};

// Each call in a thread returns the same object and empties it, so the lists of one pair must be
// used up before the next call.
pair_candidates& candidates_room() {
    thread_local pair_candidates room;
    room.widths.clear();
    room.segments.clear();
    return room;
}

// Runs the generator of the pair and records what passes.
void measure(const TNarrowContours& layer, TNarrowEdge first, TNarrowEdge second,
             TNarrowBounds bounds, pair_type type, TNarrowCandidates& out) {
    const bool region =
        layer.kinds[first.contour] == kNarrowRegion || layer.kinds[second.contour] == kNarrowRegion;
    const bool same = first.contour == second.contour;
    pair_candidates& room = candidates_room();
    std::vector<double>& widths = room.widths;
    std::vector<TutilsLine>& segments = room.segments;
    bool use = false;
    if (type == pair_type::line_line)
        use = cutils::GetLineLineGaps(line_of(layer, first), line_of(layer, second), region, widths,
                                      segments);
    else if (type == pair_type::line_arc)
        use = cutils::GetLineArcGaps(line_of(layer, first), arc_of(layer, second), region, same,
                                     widths, segments);
    else
        use = cutils::GetArcArcGaps(arc_of(layer, first), arc_of(layer, second), region, widths,
                                    segments);
    if (!use)
        return;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        // Both bounds are exclusive: with 0.1 and 0.2, a width of 0.1 is dropped and 0.15 goes on.
        // Written as a negation, the test also drops a width that is not a number.
        if (!(widths[k] > bounds.lower && widths[k] < bounds.upper))
            continue;
        if (same && !IsGapDiscClear(layer, first.contour, segments[k], widths[k]))
            continue;
        const bool between =
            side_of(layer, first.contour).first != side_of(layer, second.contour).first;
        // Of the gaps to other patterns the contour keeps only the narrowest, the first of
        // equal widths: one no narrower than a gap it has cannot be kept, and is not tested.
        if (between && !(widths[k] < out.narrowest_between))
            continue;
        if (IsGapObstructed(layer, segments[k]))
            continue;
        // Two parallel edges joined by a third, such as the long sides of a rectangle, can give
        // that joining edge as their gap. It is part of the outline, so it is not recorded.
        if (type == pair_type::line_line && same &&
            IsGapOwnEdge(segments[k], layer.edge_paths[first.contour]))
            continue;
        // The box over the two edges that form the gap.
        out.area_boxes.push_back(narrow_box_union(layer.own_boxes[first.contour][first.edge],
                                                  layer.own_boxes[second.contour][second.edge]));
        // The arrays are read by a common index, so they must grow together; nothing may skip one
        // of these pushes.
        out.widths.push_back(widths[k]);
        out.segments.push_back(segments[k]);
        out.side_a.push_back(side_of(layer, first.contour));
        out.side_b.push_back(side_of(layer, second.contour));
        // Lowered only once the gap has passed all checks, so a narrower gap through copper does
        // not shut out a wider free one. Free gaps of 0.30, 0.25 and 0.25 in turn keep the first
        // two.
        if (between)
            out.narrowest_between = widths[k];
    }
}

bool same_end(const TutilsVertex& a, const TutilsVertex& b) {
    return std::fabs(a.x - b.x) <= kSameEnd && std::fabs(a.y - b.y) <= kSameEnd;
}

// Corner 0 is compared with corner 0 and corner 1 with corner 1, so both boxes must store their
// corners in the same order.
bool boxes_equal(const TutilsLine& a, const TutilsLine& b) {
    return cutils::is_same_value(a.corners[0].x, b.corners[0].x, kBoxesEqual) &&
           cutils::is_same_value(a.corners[0].y, b.corners[0].y, kBoxesEqual) &&
           cutils::is_same_value(a.corners[1].x, b.corners[1].x, kBoxesEqual) &&
           cutils::is_same_value(a.corners[1].y, b.corners[1].y, kBoxesEqual);
}

// Touching counts as apart, equal boxes as meeting.
bool boxes_apart(const TutilsLine& a, const TutilsLine& b) {
    if (boxes_equal(a, b))
        return false;
    double d = 0;
    return cutils::geom_rect_distance(a, b, d) == cutils::kRectApart;
}

} // namespace

void MeasureLineLineGap(const TNarrowContours& layer, TNarrowEdge first, TNarrowEdge second,
                        TNarrowBounds bounds, TNarrowCandidates& out) {
    if (first.contour == second.contour) {
        // Neighbours in the outline meet at a corner, so there is no gap between them to measure.
        if (std::abs(first.edge - second.edge) == 1)
            return;
        double angle = 0;
        // An angle strictly between 0 and a right angle drops the pair: 0.5 ends here, while 0,
        // for parallel edges, and 1.6 go on.
        if (cutils::geom_crossing_angle(line_of(layer, first), line_of(layer, second), angle) !=
                0 &&
            std::fabs(angle) > 0 && std::fabs(angle) < kHalfPi)
            return;
        if (boxes_too_far(layer, first, second, bounds.upper))
            return;
    }
    measure(layer, first, second, bounds, pair_type::line_line, out);
}

void MeasureLineArcGap(const TNarrowContours& layer, TNarrowEdge line, TNarrowEdge arc,
                       TNarrowBounds bounds, TNarrowCandidates& out) {
    // Edges of different contours go on without the box test; the width bounds in `measure` still
    // apply to them.
    if (line.contour == arc.contour && boxes_too_far(layer, line, arc, bounds.upper))
        return;
    measure(layer, line, arc, bounds, pair_type::line_arc, out);
}

void MeasureArcArcGap(const TNarrowContours& layer, TNarrowEdge first, TNarrowEdge second,
                      TNarrowBounds bounds, TNarrowCandidates& out) {
    if (first.contour == second.contour && boxes_too_far(layer, first, second, bounds.upper))
        return;
    const TutilsVertex &a = arc_of(layer, first), &b = arc_of(layer, second);
    // Two arcs of one circle, such as the halves of a round outline, are not measured against each
    // other. The comparison is exact, so circles that differ only by rounding still go on.
    if (a.x == b.x && a.y == b.y && a.radius == b.radius)
        return;
    measure(layer, first, second, bounds, pair_type::arc_arc, out);
}

bool IsGapDiscClear(const TNarrowContours& layer, int contour, const cutils::TutilsLine& gap,
                    double width) {
    const double mx = (gap.points[0].x + gap.points[1].x) / 2;
    const double my = (gap.points[0].y + gap.points[1].y) / 2;
    // A hair inside the circle: the edges that hold the gap's ends touch it there.
    const double reach = width / 2 * (1 - 1e-6) - 1e-9;
    const edge_boxes::box disc(edge_boxes::box_point(mx - reach, my - reach),
                               edge_boxes::box_point(mx + reach, my + reach));
    // The contour's edges that meet the disc's box, in the contour's order: from its own edge
    // tree where it has one, else from the layer's.
    thread_local std::vector<unsigned> near;
    const edge_boxes::tree* own = layer.own_edge_trees[static_cast<std::size_t>(contour)].get();
    edge_boxes::meeting(own != nullptr ? *own : layer.edge_tree, disc, near);
    for (unsigned n : near) {
        // A contour's own tree numbers its edges directly. A number from the layer's tree must be
        // looked up and may belong to another contour, which is then skipped.
        const auto [c, e] =
            own != nullptr ? std::pair<int, int>(contour, static_cast<int>(n)) : layer.edge_refs[n];
        if (c != contour)
            continue;
        const auto& v = layer.edge_paths[c][e].vertices;
        double d = 0;
        int code = 0;
        if (v.size() == 2)
            d = cutils::geom_point_segment_distance(mx, my, v[0].x, v[0].y, v[1].x, v[1].y, code);
        else
            cutils::geom_point_arc_distance(v[0].x, v[0].y, v[0].radius, v[0].start_angle,
                                            v[0].end_angle, mx, my, d);
        // For a width of 0.2 the reach is 0.1 * 0.999999 - 0.000000001 = 0.099999899, so an edge
        // exactly 0.1 from the midpoint, as at the gap's ends, does not count.
        if (d < reach)
            return false;
    }
    return true;
}

// Both ends must agree within kSameEnd on each axis. Arcs, with their single vertex, are passed
// over.
bool IsGapOwnEdge(const cutils::TutilsLine& gap, const std::vector<cutils::TutilsPath>& edges) {
    for (const TutilsPath& path : edges) {
        if (path.vertices.size() != 2)
            continue;
        const TutilsVertex &s = path.vertices[0], &e = path.vertices[1];
        if ((same_end(gap.points[0], s) && same_end(gap.points[1], e)) ||
            (same_end(gap.points[0], e) && same_end(gap.points[1], s)))
            return true;
    }
    return false;
}

// `free` holds the state left by the regions walked so far: a copper region that the gap touches
// sets it false, a clear region around the gap sets it true, and a later copper region sets it
// false again. The answer therefore depends on `near` coming in the layer's order.
bool IsGapObstructed(const TNarrowContours& layer, const cutils::TutilsLine& gap) {
    TutilsLine test = gap;
    bool shortened = false;
    bool free = true;
    thread_local std::vector<unsigned> near;
    edge_boxes::meeting(layer.contour_tree, narrow_tree_box(gap, kBoxesEqual), near);
    for (unsigned i : near) {
        if (boxes_apart(test, layer.contour_boxes[i]))
            continue;
        const int kind = layer.kinds[i];
        if ((kind == kNarrowRegion || kind == kNarrowRoundFlash) && !shortened) {
            // `test` stays shortened for all contours that follow, strokes and rectangles
            // included; those before were tested with the full gap. At 5 per cent off each end, a
            // gap of 1.0 becomes 0.9.
            cutils::shorten_line(gap, test, 5.0);
            shortened = true;
        }
        const int code = NarrowSegmentRelation(layer, static_cast<int>(i), test);
        const bool touches_copper = code != cutils::kSegmentOutsideOutline;
        // Touching a stroke or flash settles the answer at once, so a clear region later in the
        // layer cannot free the gap.
        if (kind != kNarrowRegion) {
            if (touches_copper)
                return true;
        } else if (!layer.contours[i].negative) {
            if (touches_copper)
                free = false;
        } else if (code == cutils::kSegmentCrossesOutline) {
            // A gap that crosses the edge of a clear region is only partly inside it, and counts
            // as blocked whatever `free` holds.
            return true;
        } else if (code != cutils::kSegmentOutsideOutline) {
            free = true; // the clear region removes the copper the gap ran through
        }
    }
    return !free;
}

} // namespace mware
