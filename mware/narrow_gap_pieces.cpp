/*
 * Turns two facing straight edges into cuttable centre-line pieces, working with parameters from 0
 * to 1 along one candidate line. AcceptParallelGapLines drives the steps: it builds the candidate,
 * has ClipGapLineToFreeSpace order the crossings with copper and keep the free stretches, drops
 * repeats of lines already found, and puts the rest through keep_clear. Clipping comes before the
 * clearance test, so that test gets pieces whose cut ends already stand back from the copper. Both
 * steps take their nearby copper from the layer's edge tree.
 */
#include "mware/narrow_gap_pieces.h"

#include "mware/narrow_debug_level.h"
#include "mware/narrow_parallel_line.h"

#include "Utils/exchange_crossings.h"
#include "Utils/narrow_line_clearance.h"
#include "Utils/utils_math.h"

#include <cmath>

namespace mware {

namespace {

using cutils::TutilsLine;
using cutils::TutilsVertex;

// A length, not a parameter: where parameters from 0 to 1 are compared, it is first divided by the
// candidate's length.
constexpr double kShortestSpan = 1e-9;
// Serves both as the end tolerance in repeats and as the widening of the search box in is_found; a
// smaller box could miss a line that repeats would accept.
constexpr double kSameLineEnd = 0.01;
constexpr double kEmptyRecord = 0.0001;

// Draws a line on the trace when made and again (erasing it) when it ends.
class traced_line {
public:
    traced_line(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
        narrow_trace_line(x1_, y1_, x2_, y2_);
    }
    explicit traced_line(const TutilsLine& l)
        : traced_line(l.points[0].x, l.points[0].y, l.points[1].x, l.points[1].y) {}
    ~traced_line() { narrow_trace_line(x1_, y1_, x2_, y2_); }
    // A copy would draw nothing when made but would still draw in its destructor, leaving a stray
    // line on the trace.
    traced_line(const traced_line&) = delete;
    traced_line& operator=(const traced_line&) = delete;

private:
    double x1_, y1_, x2_, y2_;
};

// An edge path holds one vertex for an arc and two for a straight line, so the vertex count picks
// the constructor.
TutilsLine edge_line(const TNarrowContours& layer, int contour, int edge) {
    const auto& v = layer.edge_paths[contour][edge].vertices;
    return v.size() == 1 ? TutilsLine(v[0]) : TutilsLine(v[0], v[1]);
}

// A straight copper edge on the trace (the trace draws lines only).
void trace_edge(const TutilsLine& edge) {
    if (edge.radius == 0)
        narrow_trace_line(edge.points[0].x, edge.points[0].y, edge.points[1].x, edge.points[1].y);
}

double distance_from(const TXYCood& a, const TXYCood& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The crossing list of the candidate: its start, its end and every point where it crosses a
// copper edge strictly inside both.
std::vector<TXYCood> crossing_list(const TNarrowContours& layer, const TutilsLine& c) {
    // The two ends go in first because InsertCrossingPoint measures from the first element and
    // puts the first crossing between the two.
    std::vector<TXYCood> list = {{c.points[0].x, c.points[0].y, 0}, {c.points[1].x, c.points[1].y, 0}};
    std::vector<unsigned> near;
    edge_boxes::meeting(layer.edge_tree, narrow_tree_box(narrow_line_box(c), 1e-9), near);
    for (unsigned n : near) {
        const auto [k, e] = layer.edge_refs[n];
        const auto& v = layer.edge_paths[k][e].vertices;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (v.size() == 2) {
            if (cutils::test_line_line_cross(c, TutilsLine(v[0], v[1]), true, x1, y1))
                InsertCrossingPoint(list, {x1, y1, 0});
            continue;
        }
        // The result reads as two bits: 1 for the first point, 2 for the second, 3 for both.
        const int set = cutils::test_line_arc_cross(c, v[0], true, x1, y1, x2, y2);
        if (set == 1 || set == 3)
            InsertCrossingPoint(list, {x1, y1, 0});
        if (set == 2 || set == 3)
            InsertCrossingPoint(list, {x2, y2, 0});
    }
    return list;
}

// The free stretches of the list as parameters along the candidate; consecutive free spans
// are one stretch.
std::vector<std::pair<double, double>> free_stretches(const TNarrowContours& layer,
                                                      std::vector<TXYCood>& list, double length) {
    std::vector<std::pair<double, double>> out;
    bool open = false;
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
        TXYCood &a = list[k], &b = list[k + 1];
        // Crossings at one spot, such as a corner shared by two edges, leave a span of almost no
        // length. Skipping it leaves `open` as it was, so it neither ends nor starts a stretch.
        if (distance_from(a, b) < kShortestSpan)
            continue;
        // The list is cut at the crossings, so the midpoint can speak for the whole span.
        if (NarrowPointInCopper(layer, (a.x + b.x) / 2, (a.y + b.y) / 2)) {
            a.inside = 1;
            open = false;
            continue;
        }
        // On a candidate 10 long with copper from 4 to 6, the stretches become 0 to 0.4 and 0.6 to
        // 1.
        const double from = distance_from(list.front(), a) / length;
        const double to = distance_from(list.front(), b) / length;
        if (open)
            out.back().second = to;
        else
            out.emplace_back(from, to);
        open = true;
    }
    return out;
}

TutilsVertex point_at(const TutilsLine& c, double t, int tag) {
    TutilsVertex v(c.points[0].x + t * (c.points[1].x - c.points[0].x),
                   c.points[0].y + t * (c.points[1].y - c.points[0].y));
    v.tag = tag;
    return v;
}

bool repeats(const TutilsLine& piece, const TutilsLine& line) {
    const auto same = [](const TutilsVertex& a, const TutilsVertex& b) {
        return cutils::is_same_point(a.x, a.y, b.x, b.y, kSameLineEnd);
    };
    return (same(piece.points[0], line.points[0]) && same(piece.points[1], line.points[1])) ||
           (same(piece.points[0], line.points[1]) && same(piece.points[1], line.points[0]));
}

bool is_found(const TutilsLine& piece, const TNarrowLineResults& found) {
    std::vector<unsigned> near;
    found.near(narrow_line_box(piece), kSameLineEnd, near);
    for (unsigned k : near) {
        const TutilsLine& line = found.lines()[k];
        // Found arcs carry a radius and cannot repeat a straight piece, so they are passed over.
        if (line.radius == 0 && repeats(piece, line))
            return true;
    }
    return false;
}

// The piece against every other copper edge near it: false when the tool would cut copper;
// an end that comes too near is pulled back and tagged as cut.
bool keep_clear(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                const TNarrowTool& tool, TutilsLine& piece) {
    if (std::fabs(piece.points[0].x) < kEmptyRecord && std::fabs(piece.points[1].x) < kEmptyRecord)
        return true;
    traced_line trace(piece);
    std::vector<unsigned> near;
    // Gathered once, for the piece as it came in; pulling an end back only makes it shorter, so
    // the list still covers it.
    edge_boxes::meeting(layer.edge_tree, narrow_tree_box(narrow_line_box(piece), tool.diameter / 2),
                        near);
    for (unsigned n : near) {
        const auto [c, e] = layer.edge_refs[n];
        // The pair's own two edges bound the gap the piece runs in, so they are not treated as
        // obstacles.
        if ((c == outer.contour && e == outer.edge) || (c == partner.contour && e == partner.edge))
            continue;
        const TutilsLine edge = edge_line(layer, c, e);
        trace_edge(edge);
        TutilsLine shortened;
        const int code =
            cutils::narrow_line_clearance(edge, 0.0, piece, tool.diameter, tool.tolerance, shortened);
        trace_edge(edge);
        if (code == cutils::kStrokesClear)
            continue;
        // The shortened piece replaces the old one, so the edges that follow are tested against
        // it. The tag is set after the copy, which would otherwise overwrite it.
        if (code == cutils::kStrokeStartTooClose) {
            piece = shortened;
            piece.points[0].tag = kNarrowEndCut;
        } else if (code == cutils::kStrokeEndTooClose) {
            piece = shortened;
            piece.points[1].tag = kNarrowEndCut;
        } else {
            // The piece may already have been shortened by an earlier edge; the caller throws all
            // pieces away on false.
            return false;
        }
    }
    return true;
}

} // namespace

// The list must hold at least one point. A new point goes behind those at the same distance: 7
// added to distances 0, 4, 10 gives 0, 4, 7, 10. With two elements no distance is compared, so a
// crossing that rounding puts level with the end still lands before it.
void InsertCrossingPoint(std::vector<TXYCood>& list, const TXYCood& point) {
    if (list.size() == 2) {
        list.insert(list.begin() + 1, point);
        return;
    }
    const double d = distance_from(list.front(), point);
    std::size_t k = 0;
    while (k < list.size() && !(distance_from(list.front(), list[k]) > d))
        ++k;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(k), point);
}

bool ClipGapLineToFreeSpace(const TNarrowContours& layer, const TutilsLine& candidate,
                            double diameter, std::vector<TutilsLine>& pieces) {
    pieces.clear();
    const double length = std::hypot(candidate.points[1].x - candidate.points[0].x,
                                     candidate.points[1].y - candidate.points[0].y);
    if (length < kShortestSpan)
        return false;
    std::vector<TXYCood> list = crossing_list(layer, candidate);
    const auto stretches = free_stretches(layer, list, length);
    // Half the tool as a parameter: diameter 2 on length 10 gives 0.1, so stretches 0 to 0.4 and
    // 0.6 to 1 shrink to 0 to 0.3 and 0.7 to 1.
    const double cut = diameter / 2 / length;
    for (auto [from, to] : stretches) {
        // The candidate's start gives 0, and its end repeats the calculation of `length` and gives
        // 1, so any other value marks a cut at copper.
        const bool start_cut = from > 0.0, end_cut = to < 1.0;
        const int start_tag = start_cut ? kNarrowEndCut : candidate.points[0].tag;
        const int end_tag = end_cut ? kNarrowEndCut : candidate.points[1].tag;
        from += start_cut ? cut : 0.0;
        to -= end_cut ? cut : 0.0;
        if (to - from < kShortestSpan / length)
            continue; // too short for the tool between the copper at its ends
        TutilsLine piece(point_at(candidate, from, start_tag), point_at(candidate, to, end_tag));
        piece.margin_x = piece.margin_y = diameter;
        pieces.push_back(piece);
    }
    // Judged by the stretches, not the pieces: the result is also true when each stretch was too
    // short and `pieces` stays empty.
    return !stretches.empty();
}

bool AcceptParallelGapLines(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                            const TNarrowTool& tool, const TNarrowLineResults& found,
                            std::vector<TutilsLine>& pieces) {
    traced_line outer_trace(edge_line(layer, outer.contour, outer.edge));
    traced_line partner_trace(edge_line(layer, partner.contour, partner.edge));
    // A short edge facing the middle of a long one gives its candidate only as the outer edge.
    TutilsLine candidate;
    if (!BuildParallelGapLine(layer, outer, partner, tool, candidate) &&
        !BuildParallelGapLine(layer, partner, outer, tool, candidate))
        return false;
    std::vector<TutilsLine> clipped;
    // A candidate wholly in copper does not reject the pair; it counts as handled, with no pieces.
    if (!ClipGapLineToFreeSpace(layer, candidate, tool.diameter, clipped))
        return true;
    for (const TutilsLine& piece : clipped)
        if (!is_found(piece, found))
            pieces.push_back(piece);
    // Goes through the whole of `pieces`, which is why it must be empty on entry: one failing
    // piece discards everything in it.
    for (TutilsLine& piece : pieces) {
        if (!keep_clear(layer, outer, partner, tool, piece)) {
            pieces.clear();
            return false;
        }
    }
    return true;
}

} // namespace mware
