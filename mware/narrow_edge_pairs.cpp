/*
 * Measures one outer contour's edges against nearby edges of the contours from a given number on,
 * and appends the narrow gaps found to the caller's results. For each edge the layer's edge tree
 * gives the candidates, the partner rules thin them out, and the gap builders decide on what
 * remains. Lines are paired only with lines, and arcs only with arcs about the same centre.
 */
#include "mware/narrow_edge_pairs.h"

#include "mware/narrow_gap_pieces.h"
#include "mware/narrow_ring_arc.h"

#include "Utils/exchange_crossings.h"

#include <cmath>
#include <vector>

namespace mware {

namespace {

using cutils::TutilsLine;
using cutils::TutilsVertex;

constexpr double kTinyLine = 0.001;
constexpr double kSameCentre = 0.001;

// A line edge whose ends lie within 0.001 of each other in both coordinates.
bool is_tiny(const TNarrowContours& layer, int contour, int edge) {
    // Valid for line edges only, since an arc has no v[1]. Preparation drops lines shorter than
    // 0.001, but a slanted one of 0.0009 by 0.0009 is about 0.00127 long, survives that and still
    // counts as tiny here.
    const auto& v = layer.edge_paths[contour][edge].vertices;
    return std::fabs(v[0].x - v[1].x) < kTinyLine && std::fabs(v[0].y - v[1].y) < kTinyLine;
}

// A tiny line right after an arc of its contour (within the edges examined) is passed over.
bool follows_arc_tiny(const TNarrowContours& layer, int contour, int edge, int first_edge) {
    return edge - 1 >= first_edge && layer.is_arc(contour, edge - 1) &&
           is_tiny(layer, contour, edge);
}

TutilsLine line_of(const TNarrowContours& layer, int contour, int edge) {
    const auto& v = layer.edge_paths[contour][edge].vertices;
    return TutilsLine(v[0], v[1]);
}

// Holds references to all but the two contour numbers, so it must not outlive the arguments of the
// call that makes it.
class edge_pair_scan {
public:
    edge_pair_scan(const TNarrowContours& layer, const TNarrowTool& tool, TNarrowPairMarks& marks,
                   int outer, int first, TNarrowLineResults& results, std::size_t& edge_pairs)
        : layer_(layer), tool_(tool), marks_(marks), outer_(outer), first_(first),
          results_(results), edge_pairs_(edge_pairs) {}

    void run() {
        bool after_arc = false;
        const int n = static_cast<int>(layer_.edge_paths[outer_].size());
        for (int e = 0; e < n; ++e) {
            if (layer_.is_arc(outer_, e)) {
                after_arc = true;
                scan_arc(e);
                continue;
            }
            // Only the first line after an arc can be skipped: a second tiny line in a row is
            // scanned, and edge 0 is too, even when the contour's last edge is an arc.
            const bool skip = after_arc && is_tiny(layer_, outer_, e);
            after_arc = false;
            if (!skip)
                scan_line(e);
        }
    }

private:
    // The partners' edges whose boxes come within the reach of edge e, in contour and edge
    // order, with the partner rules applied: (contour, edge) pairs.
    std::vector<std::pair<int, int>> partners_near(int e) {
        std::vector<unsigned> near;
        // The 1e-9 keeps rounding from losing a partner exactly at the reach.
        edge_boxes::meeting(layer_.edge_tree,
                            narrow_tree_box(layer_.own_boxes[outer_][e], tool_.reach() + 1e-9),
                            near);
        std::vector<std::pair<int, int>> out;
        for (unsigned n : near) {
            const auto [c, f] = layer_.edge_refs[n];
            // Within the outer contour only later edges pass, so a pair is not measured twice from
            // both ends.
            if (c < first_ || (c == outer_ && f <= e) || IsShortNarrowContour(layer_, c, tool_) ||
                !marks_.accepted(layer_, outer_, c, tool_.reach()))
                continue;
            out.emplace_back(c, f);
        }
        return out;
    }

    // Must agree with the f <= e test in partners_near: with e = 5 in the same contour, the
    // examined edges start at 6.
    int first_edge_of(int contour, int e) const { return contour == outer_ ? e + 1 : 0; }

    void scan_line(int e) {
        const TutilsLine a = line_of(layer_, outer_, e);
        for (const auto& [c, f] : partners_near(e)) {
            if (layer_.is_arc(c, f) || follows_arc_tiny(layer_, c, f, first_edge_of(c, e)))
                continue;
            double distance = 0;
            cutils::geom_rect_distance(a, line_of(layer_, c, f), distance);
            // Boxes of slanted lines can overlap while the lines lie far apart, so the measured
            // distance decides; a pair exactly at the reach stays in.
            if (distance > tool_.reach())
                continue;
            ++edge_pairs_;
            std::vector<TutilsLine> pieces;
            if (AcceptParallelGapLines(layer_, {outer_, e}, {c, f}, tool_, results_, pieces))
                for (const TutilsLine& piece : pieces)
                    results_.append(piece);
        }
    }

    void scan_arc(int e) {
        const TutilsVertex& a = layer_.edge_paths[outer_][e].vertices[0];
        for (const auto& [c, f] : partners_near(e)) {
            if (!layer_.is_arc(c, f))
                continue;
            const TutilsVertex& b = layer_.edge_paths[c][f].vertices[0];
            // An arc's vertex carries its centre in x and y. No distance is measured here, so
            // every concentric pair that passed the box search goes on to BuildRingGapArc.
            if (!(std::fabs(a.x - b.x) < kSameCentre && std::fabs(a.y - b.y) < kSameCentre))
                continue;
            ++edge_pairs_;
            TutilsLine arc;
            if (BuildRingGapArc(layer_, {outer_, e}, {c, f}, tool_, results_, arc))
                results_.append(arc);
        }
    }

    const TNarrowContours& layer_;
    const TNarrowTool& tool_;
    TNarrowPairMarks& marks_;
    int outer_, first_;
    TNarrowLineResults& results_;
    std::size_t& edge_pairs_;
};

} // namespace

// Adds to results and edge_pairs without resetting them, so totals can build up over several
// calls.
void ScanContourEdgePairs(const TNarrowContours& layer, const TNarrowTool& tool,
                          TNarrowPairMarks& marks, int outer, int first,
                          TNarrowLineResults& results, std::size_t& edge_pairs) {
    edge_pair_scan(layer, tool, marks, outer, first, results, edge_pairs).run();
}

} // namespace mware
