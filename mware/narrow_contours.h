#pragma once

// The outline contours of a copper layer prepared for the narrow-path search: every contour
// (a closed chain as the database's outline query gives it, with its outline kind, source
// segment and pattern handle) as explicit line and arc edges with boxes, box trees over the
// contours and over all edges, and the filter that decides whether two contours can hold a
// narrow path at all. The gap measurement between edges (narrow_gaps.h) runs only for pairs
// the filter passes and only for edges the trees find near each other.
//
// Outline kinds: 0 a region, polygon or other outline (every clear-polarity flash too), 1 a line
// and 2 an arc segment of a stroke of several segments, 3 the line and 4 the arc of a
// single-segment stroke, 5 a circular flash (or a closed rectangle of four edges), 6 an
// unrotated rectangular flash.

#include "Utils/edge_box_tree.h"
#include "Utils/inside_tests.h"
#include "Utils/winding_rows.h"
#include "mware/grid_cell_masks.h"
#include "mware/mware_basis.h"

#include "usrcl/io/utils_geom.h"

#include <memory>
#include <utility>
#include <vector>

namespace mware {

constexpr int kNarrowRegion = 0;
constexpr int kNarrowStrokeLine = 1;
constexpr int kNarrowStrokeArc = 2;
constexpr int kNarrowSingleLine = 3;
constexpr int kNarrowSingleArc = 4;
constexpr int kNarrowRoundFlash = 5;
constexpr int kNarrowRectangleFlash = 6;

// Relations of GetPolyarcRelation.
constexpr int kContoursCross = 0;
constexpr int kContourWithin = 1;
constexpr int kContourOutside = 2;

// The working data of one search, all indexed by contour number. An edge path holds two point
// vertices (a line, start and end) or one arc vertex (centre, angles, radius).
struct TNarrowContours {
    TNarrowContours() = default;
    TNarrowContours(TNarrowContours&&) = default;
    TNarrowContours& operator=(TNarrowContours&&) = default;
    // Frees the contours' lists on several threads, as they were made.
    ~TNarrowContours();

    std::vector<mware_basis::chain_type> contours;
    std::vector<cutils::TutilsLine> source_segments;
    std::vector<std::pair<long, int>> handles; // pattern handle, segment index within a stroke
    std::vector<int> kinds;

    std::vector<std::vector<cutils::TutilsPath>> edge_paths;
    // Per edge its own box (an arc's box covers the part of the circle it sweeps). Plain
    // corners: an exchange line would carry four vertices with boxes of their own for each of
    // a layer's hundred thousand edges.
    std::vector<std::vector<edge_boxes::box>> own_boxes;
    std::vector<cutils::TutilsLine> contour_boxes;
    // Cells of the 4 x 4 extent grid that the contour box covers; -1 outside the grid (or for a
    // contour without edges), which keeps the contour out of every pair.
    std::vector<int> cell_masks;

    // Per contour its point polygon (lines by their start points and the last line's end point,
    // arcs by their centres) for the nesting test, and for large regions its edges filed by rows.
    std::vector<std::vector<usrcl::geometric::dpoint2>> point_polygons;
    std::vector<std::unique_ptr<cutils::TWindingRows>> winding_rows;

    // Box trees: contours by number (those with a cell mask), edges by their place in edge_refs.
    edge_boxes::tree contour_tree;
    edge_boxes::tree edge_tree;
    std::vector<std::pair<int, int>> edge_refs; // (contour, edge)
    // Per contour with a cell mask and more edges than NarrowEdgesAround gives whole, a tree of
    // its own edges by their numbers in the contour (null for the others): its inside tests ask
    // that tree, not the layer's, whose rays across a pour meet every track beside it.
    std::vector<std::unique_ptr<edge_boxes::tree>> own_edge_trees;

    std::size_t size() const { return contours.size(); }
    bool is_arc(int contour, int edge) const {
        return edge_paths[contour][edge].vertices.size() == 1;
    }
};

// The tree box of an exchange box (a segment from its minimum to its maximum corner), grown.
edge_boxes::box narrow_tree_box(const cutils::TutilsLine& box, double grow);
// An edge's own box, grown.
edge_boxes::box narrow_tree_box(const edge_boxes::box& box, double grow);

// The exchange box over two edges' own boxes.
cutils::TutilsLine narrow_box_union(const edge_boxes::box& a, const edge_boxes::box& b);

// The helper threads beside the calling thread for `work` (edges, vertices) of a layer:
// `asked` when given (0 or more), none for less work than `shared_from`, else as many as the
// processors allow, up to eight threads in all.
int NarrowHelperCount(std::size_t work, std::size_t shared_from, int asked);

// Whether contour i is asked through the edges near a segment (NarrowEdgesAround), not all of
// its edges: an outline of many.
bool NarrowAsksNearEdges(const TNarrowContours& layer, int i);

// The edges of contour i (one that NarrowAsksNearEdges) that decide how a segment (or a point,
// as a segment of length 0) lies to it: those whose boxes meet the segment and the rays from
// left of the contour's box to the segment's ends, in the contour's order, by reference into
// `subset`.
void NarrowEdgesAround(const TNarrowContours& layer, int i, const cutils::TutilsLine& segment,
                       cutils::TutilsPathRefs& subset);

// cutils::segment_outline_relation of the segment to contour i, asked of the edges that decide
// it.
int NarrowSegmentRelation(const TNarrowContours& layer, int i, const cutils::TutilsLine& segment);

// cutils::kPointInside or kPointOutside of contour i.
int NarrowPointRelation(const TNarrowContours& layer, int i, double x, double y);

// Whether the point lies in copper: inside a stroke or flash, or inside a copper region that no
// clear region after it in contour order frees again.
bool NarrowPointInCopper(const TNarrowContours& layer, double x, double y);

// Fills the edge paths, own boxes, contour boxes, cell masks, point polygons and trees from the
// contours.
// Lines shorter than 0.001 are dropped. The contours are prepared by the calling thread and
// `helpers` more (as many as the processors allow for a layer large enough when negative);
// the result is the same.
void PrepareNarrowContours(TNarrowContours& layer, const quarter_grid& grid, int helpers = -1);

// Whether contours a and b (a may equal b) are worth measuring against each other: cell masks,
// box distance against the upper bound, kinds, source clearances of strokes and flashes, and
// for regions their polarity and nesting.
bool CheckNarrowContourPair(const TNarrowContours& layer, int a, int b, double upper);

// kContoursCross when the outlines cross or b's points lie only partly inside a,
// kContourWithin when they all lie inside a, kContourOutside when none does (lines are taken by
// their start points, arcs by their centres).
int GetPolyarcRelation(const TNarrowContours& layer, int a, int b);

// True when at least one kind is 0, 2 or 4 and both are kinds at all.
bool IsKindPairCandidate(int kind_a, int kind_b);

// The clearance of the source segments of two strokes or flashes, less the strokes' pen
// values; 0 when they touch or overlap, 1.0 for any other kind.
double GetSourceSegmentClearance(const TNarrowContours& layer, int a, int b);

} // namespace mware
