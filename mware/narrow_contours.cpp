#include "mware/narrow_contours.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_clearance.h"
#include "Utils/inside_tests.h"
#include "Utils/polygon_measures.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/math/pi.h"
#include "usrcl/utility/shared_runs.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;

constexpr double kFullTurn = usrcl::math::kTwoPi;
constexpr double kShortestLine = 0.001;

TutilsLine box_line(double x0, double y0, double x1, double y1) {
    return TutilsLine(x0, y0, x1, y1);
}

// One explicit edge appended as a path to `paths` and its own box to `boxes`; false (nothing
// appended) for an edge that is dropped. (Made in place: a contour layer has some hundred
// thousand edges.)
bool append_edge_path(const geo::dedge2& edge, std::vector<TutilsPath>& paths,
                      std::vector<edge_boxes::box>& boxes) {
    const auto add_box = [&boxes](double x0, double y0, double x1, double y1) {
        boxes.emplace_back(edge_boxes::box_point(x0, y0), edge_boxes::box_point(x1, y1));
    };
    if (const auto* l = boost::get<geo::dline2>(&edge)) {
        const geo::dpoint2 p = l->point0(), q = l->point1();
        if (cutils::calc_distance(p.x(), p.y(), q.x(), q.y()) < kShortestLine)
            return false;
        std::vector<TutilsVertex>& vertices = paths.emplace_back().vertices;
        vertices.reserve(2);
        vertices.emplace_back(p.x(), p.y());
        vertices.emplace_back(q.x(), q.y());
        add_box(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()),
                std::max(p.y(), q.y()));
        return true;
    }
    const auto* a = boost::get<geo::darc2>(&edge);
    if (a == nullptr)
        return false;
    const double r = std::fabs(a->radius);
    const double s = a->angle0(), e = a->angle1();
    paths.emplace_back().vertices.emplace_back(a->center.x(), a->center.y(), s, e, r, true);
    if ((s == 0 && e == kFullTurn) || (s == kFullTurn && e == 0)) {
        add_box(a->center.x() - r, a->center.y() - r, a->center.x() + r, a->center.y() + r);
        return true;
    }
    geo::drect2 hull;
    geo::rect_hull(*a, hull);
    add_box(hull.corner0().x(), hull.corner0().y(), hull.corner1().x(), hull.corner1().y());
    return true;
}

// The edge paths, own boxes, contour box and cell mask of contour i, in their places.
void prepare_edges(TNarrowContours& layer, std::size_t i, const quarter_grid& grid) {
    geo::dedge_list edges;
    geo::edges(layer.contours[i], 0.001, edges);
    std::vector<TutilsPath>& paths = layer.edge_paths[i];
    std::vector<edge_boxes::box>& own = layer.own_boxes[i];
    paths.reserve(edges.size());
    own.reserve(edges.size());
    // The contour's box, its edges' boxes united (min and max are exact: the box the union of
    // box lines edge by edge gives, made once).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const geo::dedge2& edge : edges) {
        const bool first = own.empty();
        if (!append_edge_path(edge, paths, own))
            continue;
        const edge_boxes::box_point &low = own.back().min_corner(), &high = own.back().max_corner();
        x0 = first ? low.get<0>() : std::min(x0, low.get<0>());
        y0 = first ? low.get<1>() : std::min(y0, low.get<1>());
        x1 = first ? high.get<0>() : std::max(x1, high.get<0>());
        y1 = first ? high.get<1>() : std::max(y1, high.get<1>());
    }
    const TutilsLine running = own.empty() ? TutilsLine() : box_line(x0, y0, x1, y1);
    layer.cell_masks[i] = own.empty() ? -1 : grid_cell_mask(grid, running);
    layer.contour_boxes[i] = running;
}

void build_trees(TNarrowContours& layer) {
    std::vector<edge_boxes::entry> contours, edges;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        if (layer.cell_masks[i] == -1)
            continue;
        contours.emplace_back(narrow_tree_box(layer.contour_boxes[i], 0.0),
                              static_cast<unsigned>(i));
        for (std::size_t k = 0; k < layer.own_boxes[i].size(); ++k) {
            edges.emplace_back(narrow_tree_box(layer.own_boxes[i][k], 0.0),
                               static_cast<unsigned>(layer.edge_refs.size()));
            layer.edge_refs.emplace_back(static_cast<int>(i), static_cast<int>(k));
        }
    }
    layer.contour_tree = edge_boxes::tree(contours.begin(), contours.end());
    layer.edge_tree = edge_boxes::tree(edges.begin(), edges.end());
}

bool is_stroke(int kind) {
    return kind >= kNarrowStrokeLine && kind <= kNarrowSingleArc;
}
bool is_stroke_line(int kind) {
    return kind == kNarrowStrokeLine || kind == kNarrowSingleLine;
}
bool is_flash(int kind) {
    return kind == kNarrowRoundFlash || kind == kNarrowRectangleFlash;
}

// The arc a source segment describes. A flash counts as the circle it surely covers: a round
// one by its radius, a rectangle (flash, or closed outline of four edges) by half its smaller
// side, so that a track beside a long pad is never taken for one touching it.
TutilsVertex source_arc(const TutilsLine& s, int kind) {
    double r = s.radius;
    if (kind == kNarrowRectangleFlash || (kind == kNarrowRoundFlash && s.margin_y != 0.0))
        r = std::min(s.margin_x, s.margin_y) / 2;
    const double start = is_flash(kind) ? 0.0 : s.points[1].x;
    const double end = is_flash(kind) ? kFullTurn : s.points[1].y;
    return TutilsVertex(s.points[0].x, s.points[0].y, start, end, r, true);
}

double segment_arc_distance(const TutilsLine& line, const TutilsVertex& arc) {
    double d = 1.0; // stays when nothing can be measured: the pair is then measured edge by edge
    if (!cutils::geom_segment_arc_distance(line.points[0].x, line.points[0].y, line.points[1].x,
                                           line.points[1].y, arc.x, arc.y, arc.radius,
                                           arc.start_angle, arc.end_angle, d))
        return d == 1.0 ? 1.0 : 0.0;
    return d;
}

double arc_arc_distance(const TutilsVertex& a, const TutilsVertex& b) {
    double d = 0;
    int kind = 0;
    if (!cutils::geom_arc_arc_distance(a.x, a.y, a.radius, a.start_angle, a.end_angle, b.x, b.y,
                                       b.radius, b.start_angle, b.end_angle, kind, d))
        return 0.0;
    return d;
}

double source_distance(const TutilsLine& sa, int ka, const TutilsLine& sb, int kb) {
    if (is_stroke_line(ka) && is_stroke_line(kb)) {
        double d = 0;
        return cutils::geom_segment_min_distance(sa, sb, d) ? d : 0.0;
    }
    if (is_stroke_line(ka))
        return segment_arc_distance(sa, source_arc(sb, kb));
    if (is_stroke_line(kb))
        return segment_arc_distance(sb, source_arc(sa, ka));
    if (is_flash(ka) && is_flash(kb))
        return cutils::calc_distance(sa.points[0].x, sa.points[0].y, sb.points[0].x,
                                     sb.points[0].y);
    return arc_arc_distance(source_arc(sa, ka), source_arc(sb, kb));
}

// Whether two edges cross or touch.
bool edges_meet(const TutilsPath& p, const TutilsPath& q) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const auto& u = p.vertices;
    const auto& v = q.vertices;
    if (u.size() == 2 && v.size() == 2)
        return cutils::test_line_line_cross(TutilsLine(u[0], u[1]), TutilsLine(v[0], v[1]), false,
                                            x1, y1);
    if (u.size() == 2)
        return cutils::test_line_arc_cross(TutilsLine(u[0], u[1]), v[0], false, x1, y1, x2, y2) !=
               0;
    if (v.size() == 2)
        return cutils::test_line_arc_cross(TutilsLine(v[0], v[1]), u[0], false, x1, y1, x2, y2) !=
               0;
    return cutils::test_arc_arc_cross(u[0], v[0], false, x1, y1, x2, y2) != 0;
}

// Any edge of a meeting any edge of b; the edges of the contour with fewer edges look up their
// neighbours in the edge tree.
bool outlines_cross(const TNarrowContours& layer, int a, int b) {
    const int small = layer.edge_paths[a].size() <= layer.edge_paths[b].size() ? a : b;
    const int other = small == a ? b : a;
    std::vector<unsigned> near;
    for (std::size_t k = 0; k < layer.edge_paths[small].size(); ++k) {
        edge_boxes::meeting(layer.edge_tree, narrow_tree_box(layer.own_boxes[small][k], 1e-6),
                            near);
        for (unsigned n : near) {
            const auto [c, e] = layer.edge_refs[n];
            if (c == other && edges_meet(layer.edge_paths[small][k], layer.edge_paths[c][e]))
                return true;
        }
    }
    return false;
}

// Lines by their start points (and the last line's end point), arcs by their centres.
std::vector<geo::dpoint2> point_polygon(const std::vector<TutilsPath>& paths) {
    std::vector<geo::dpoint2> out;
    out.reserve(paths.size() + 1);
    for (const TutilsPath& path : paths)
        out.emplace_back(path.vertices[0].x, path.vertices[0].y);
    if (!paths.empty() && paths.back().vertices.size() == 2)
        out.emplace_back(paths.back().vertices[1].x, paths.back().vertices[1].y);
    return out;
}

// Large region polygons get their edges filed by rows: many contours are tested against one pour.
constexpr std::size_t kRowsFrom = 64;

void prepare_point_polygon(TNarrowContours& layer, std::size_t i) {
    layer.point_polygons[i] = point_polygon(layer.edge_paths[i]);
    if (layer.kinds[i] == kNarrowRegion && layer.point_polygons[i].size() >= kRowsFrom)
        layer.winding_rows[i] = std::make_unique<cutils::TWindingRows>(layer.point_polygons[i]);
}

// geom_check_figure_in, not strict, of b's points against a's polygon; a point on a large
// polygon's edge counts as outside it.
int points_in_polygon(const TNarrowContours& layer, int a, int b) {
    const std::vector<geo::dpoint2>& tested = layer.point_polygons[b];
    if (layer.winding_rows[a] == nullptr)
        return cutils::geom_check_figure_in(tested, layer.point_polygons[a], false);
    std::size_t inside = 0, met = 0;
    for (const geo::dpoint2& p : tested)
        inside += layer.winding_rows[a]->AllInside({p}, met) ? 1 : 0;
    if (inside == tested.size())
        return cutils::kAllInside;
    return inside == 0 ? cutils::kNoneInside : cutils::kSomeInside;
}

// Outlines with more edges than this are tested only against the edges their own edge tree
// finds near the segment and on the rays of its end points' inside tests.
constexpr std::size_t kDirectEdges = 32;

void append_meeting(const edge_boxes::tree& tree, const edge_boxes::box& box,
                    std::vector<unsigned>& found, std::vector<unsigned>& into) {
    edge_boxes::meeting(tree, box, found);
    into.insert(into.end(), found.begin(), found.end());
}

// A contour the edge tree holds (one with a cell mask) and of many edges gets a tree of its own
// edges.
void prepare_own_edge_tree(TNarrowContours& layer, std::size_t i) {
    if (layer.cell_masks[i] == -1 || layer.edge_paths[i].size() <= kDirectEdges)
        return;
    std::vector<edge_boxes::entry> edges;
    edges.reserve(layer.own_boxes[i].size());
    for (std::size_t k = 0; k < layer.own_boxes[i].size(); ++k)
        edges.emplace_back(layer.own_boxes[i][k], static_cast<unsigned>(k));
    layer.own_edge_trees[i] = std::make_unique<edge_boxes::tree>(edges.begin(), edges.end());
}

// Everything of contour i that depends on it alone.
void prepare_contour(TNarrowContours& layer, std::size_t i, const quarter_grid& grid) {
    prepare_edges(layer, i, grid);
    prepare_own_edge_tree(layer, i);
    prepare_point_polygon(layer, i);
}

// A layer of fewer vertices than this is prepared on the calling thread alone: starting
// helpers would cost more than they gain.
constexpr std::size_t kSharedPrepareVertices = 4096;
// The runs each thread gets on average, so that a pour's outline in one run does not leave
// the others idle.
constexpr std::size_t kPrepareRunsPerThread = 8;
// The most threads a layer's preparation or search takes.
constexpr int kMostNarrowThreads = 8;

std::size_t vertex_count(const TNarrowContours& layer) {
    std::size_t vertices = 0;
    for (const mware_basis::chain_type& contour : layer.contours)
        vertices += contour.arcs.size();
    return vertices;
}

// The layer's contours in runs of about equal vertex counts.
std::vector<usrcl::utility::index_run> contour_runs(const TNarrowContours& layer, int helpers) {
    const std::size_t runs = static_cast<std::size_t>(helpers + 1) * kPrepareRunsPerThread;
    const std::size_t per_run = std::max<std::size_t>(1, vertex_count(layer) / runs);
    std::vector<usrcl::utility::index_run> out;
    usrcl::utility::index_run open;
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        vertices += layer.contours[i].arcs.size();
        if (vertices >= per_run) {
            open.end = i + 1;
            out.push_back(open);
            open.first = i + 1;
            vertices = 0;
        }
    }
    if (open.first < layer.size()) {
        open.end = layer.size();
        out.push_back(open);
    }
    return out;
}

// `work` of every contour (by its number), in runs shared by the calling thread and `helpers`
// more (NarrowHelperCount's rule when negative).
template <class Work>
void each_contour_shared(const TNarrowContours& layer, int helpers, Work work) {
    const int helper_count =
        NarrowHelperCount(vertex_count(layer), kSharedPrepareVertices, helpers);
    usrcl::utility::work_runs_shared(contour_runs(layer, helper_count), helper_count,
                                     [&work](std::size_t first, std::size_t end) {
                                         for (std::size_t i = first; i < end; ++i)
                                             work(i);
                                     });
}

// The room of the near edges' lists, kept by each searching thread from one test to the next.
struct near_edges_room {
    cutils::TutilsPathRefs subset;
    std::vector<unsigned> near, found;
};

near_edges_room& edges_room() {
    thread_local near_edges_room room;
    return room;
}

} // namespace

int NarrowHelperCount(std::size_t work, std::size_t shared_from, int asked) {
    return asked >= 0 ? asked : usrcl::utility::helpers_for(work, shared_from, kMostNarrowThreads);
}

bool NarrowAsksNearEdges(const TNarrowContours& layer, int i) {
    return layer.edge_paths[i].size() > kDirectEdges;
}

void NarrowEdgesAround(const TNarrowContours& layer, int i, const TutilsLine& segment,
                       cutils::TutilsPathRefs& subset) {
    subset.clear();
    // (A contour outside the grid is in no tree: nothing is near it.)
    const edge_boxes::tree* tree = layer.own_edge_trees[i].get();
    if (tree == nullptr)
        return;
    // A crossing, an end on the outline and a ray crossing left of an end all lie on edges
    // found here, so the answer is the one all edges give.
    const TutilsLine& box = layer.contour_boxes[i];
    std::vector<unsigned>& near = edges_room().near;
    std::vector<unsigned>& found = edges_room().found;
    near.clear();
    append_meeting(*tree, narrow_tree_box(segment, 1e-6), found, near);
    for (const TutilsVertex& end : segment.points)
        append_meeting(*tree,
                       edge_boxes::box(edge_boxes::box_point(box.corners[0].x - 1.0, end.y),
                                       edge_boxes::box_point(end.x, end.y)),
                       found, near);
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    const std::vector<TutilsPath>& paths = layer.edge_paths[i];
    for (unsigned k : near)
        subset.push_back(&paths[k]);
}

int NarrowSegmentRelation(const TNarrowContours& layer, int i, const TutilsLine& segment) {
    if (!NarrowAsksNearEdges(layer, i))
        return cutils::segment_outline_relation(layer.edge_paths[i], layer.contour_boxes[i],
                                                segment);
    cutils::TutilsPathRefs& subset = edges_room().subset;
    NarrowEdgesAround(layer, i, segment, subset);
    return cutils::segment_outline_relation(subset, layer.contour_boxes[i], segment);
}

int NarrowPointRelation(const TNarrowContours& layer, int i, double x, double y) {
    if (!NarrowAsksNearEdges(layer, i))
        return cutils::is_point_in_paths(layer.edge_paths[i], layer.contour_boxes[i], x, y);
    cutils::TutilsPathRefs& subset = edges_room().subset;
    NarrowEdgesAround(layer, i, TutilsLine(x, y, x, y), subset);
    return cutils::is_point_in_paths(subset, layer.contour_boxes[i], x, y);
}

bool NarrowPointInCopper(const TNarrowContours& layer, double x, double y) {
    std::vector<unsigned> near;
    edge_boxes::meeting(layer.contour_tree,
                        edge_boxes::box(edge_boxes::box_point(x, y), edge_boxes::box_point(x, y)),
                        near);
    bool free = true;
    for (unsigned i : near) {
        if (NarrowPointRelation(layer, static_cast<int>(i), x, y) != cutils::kPointInside)
            continue;
        if (layer.kinds[i] != kNarrowRegion)
            return true;
        free = layer.contours[i].negative;
    }
    return !free;
}

edge_boxes::box narrow_tree_box(const cutils::TutilsLine& box, double grow) {
    return edge_boxes::box(edge_boxes::box_point(box.corners[0].x - grow, box.corners[0].y - grow),
                           edge_boxes::box_point(box.corners[1].x + grow, box.corners[1].y + grow));
}

edge_boxes::box narrow_tree_box(const edge_boxes::box& box, double grow) {
    const edge_boxes::box_point &low = box.min_corner(), &high = box.max_corner();
    return edge_boxes::box(edge_boxes::box_point(low.get<0>() - grow, low.get<1>() - grow),
                           edge_boxes::box_point(high.get<0>() + grow, high.get<1>() + grow));
}

cutils::TutilsLine narrow_box_union(const edge_boxes::box& a, const edge_boxes::box& b) {
    const edge_boxes::box_point &a0 = a.min_corner(), &a1 = a.max_corner();
    const edge_boxes::box_point &b0 = b.min_corner(), &b1 = b.max_corner();
    return box_line(std::min(a0.get<0>(), b0.get<0>()), std::min(a0.get<1>(), b0.get<1>()),
                    std::max(a1.get<0>(), b1.get<0>()), std::max(a1.get<1>(), b1.get<1>()));
}

void PrepareNarrowContours(TNarrowContours& layer, const quarter_grid& grid, int helpers) {
    const std::size_t n = layer.size();
    // Every contour's own lists have their places first, so that the threads fill them apart.
    layer.edge_paths.assign(n, {});
    layer.own_boxes.assign(n, {});
    layer.contour_boxes.assign(n, TutilsLine());
    layer.cell_masks.assign(n, -1);
    layer.point_polygons.assign(n, {});
    layer.winding_rows.clear();
    layer.winding_rows.resize(n);
    layer.own_edge_trees.clear();
    layer.own_edge_trees.resize(n);
    each_contour_shared(layer, helpers, [&](std::size_t i) { prepare_contour(layer, i, grid); });
    build_trees(layer);
}

TNarrowContours::~TNarrowContours() {
    const std::size_t n = size();
    if (edge_paths.size() != n || own_boxes.size() != n || point_polygons.size() != n ||
        winding_rows.size() != n || own_edge_trees.size() != n)
        return; // never prepared: the members free themselves
    // Some hundred thousand small lists, freed by as many threads as prepared them. Should no
    // run be handed out, the members free what is left themselves.
    try {
        each_contour_shared(*this, -1, [this](std::size_t i) {
            std::vector<TutilsPath>().swap(edge_paths[i]);
            std::vector<edge_boxes::box>().swap(own_boxes[i]);
            std::vector<geo::dpoint2>().swap(point_polygons[i]);
            winding_rows[i].reset();
            own_edge_trees[i].reset();
        });
    } catch (...) {
    }
}

bool IsKindPairCandidate(int kind_a, int kind_b) {
    const auto valid = [](int k) { return k >= 0 && k <= 6; };
    const auto opens = [](int k) {
        return k == kNarrowRegion || k == kNarrowStrokeArc || k == kNarrowSingleArc;
    };
    return valid(kind_a) && valid(kind_b) && (opens(kind_a) || opens(kind_b));
}

double GetSourceSegmentClearance(const TNarrowContours& layer, int a, int b) {
    const int ka = layer.kinds[a], kb = layer.kinds[b];
    const auto known = [](int k) { return is_stroke(k) || is_flash(k); };
    if (!known(ka) || !known(kb))
        return 1.0;
    const TutilsLine& sa = layer.source_segments[a];
    const TutilsLine& sb = layer.source_segments[b];
    double d = source_distance(sa, ka, sb, kb);
    if (is_stroke(ka))
        d -= sa.margin_x;
    if (is_stroke(kb))
        d -= sb.margin_x;
    return d < 0.0 ? 0.0 : d;
}

int GetPolyarcRelation(const TNarrowContours& layer, int a, int b) {
    if (outlines_cross(layer, a, b))
        return kContoursCross;
    const int k = points_in_polygon(layer, a, b);
    if (k == cutils::kAllInside)
        return kContourWithin;
    return k == cutils::kNoneInside ? kContourOutside : kContoursCross;
}

bool CheckNarrowContourPair(const TNarrowContours& layer, int a, int b, double upper) {
    if (layer.cell_masks[a] == -1 || layer.cell_masks[b] == -1)
        return false;
    double d = 0;
    const int r = cutils::geom_rect_distance(layer.contour_boxes[a], layer.contour_boxes[b], d);
    if (d > upper)
        return false;
    const int ka = layer.kinds[a], kb = layer.kinds[b];
    if (ka != kNarrowRegion && kb != kNarrowRegion) {
        if (r == cutils::kRectApart)
            return true;
        return GetSourceSegmentClearance(layer, a, b) != 0.0;
    }
    if (a == b)
        return true;
    const bool clear_a = layer.contours[a].negative, clear_b = layer.contours[b].negative;
    if (clear_a && clear_b)
        return false;
    if (clear_a)
        return GetPolyarcRelation(layer, a, b) != kContourOutside;
    if (clear_b)
        return false;
    const int relation = GetPolyarcRelation(layer, a, b);
    if (relation == kContourWithin)
        return false;
    if (relation == kContourOutside)
        return true;
    if (ka == kNarrowRoundFlash || kb == kNarrowRoundFlash)
        return false;
    return IsKindPairCandidate(ka, kb);
}

} // namespace mware
