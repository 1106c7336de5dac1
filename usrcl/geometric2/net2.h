#pragma once

// The planar net: an ordered list of line and arc edges, each with a payload, and, derived
// from it on demand, the distinct end points (ends closer than 0.001 are one point) and for
// every point the list of edges that end there. The analyses of the net report and never
// modify it; the passes that change a net build a new edge vector and install it with
// set_edges, after which the derived data is rebuilt when next asked for.
//
// Derived data is cached behind two flags and rebuilt whole, never patched. The caches are
// mutable: asking a net for its points is a read, even when it has to compute them first.
//
// This header declares the whole net; the operations are defined by concern in the net2_*
// headers included at the end.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/net2_box_pairs.h"
#include "usrcl/geometric2/net2_points.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/utility/log_allocator.h"

#include "platform/assertion.h"

#include <boost/array.hpp>
#include <boost/variant.hpp>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace usrcl::geometric {

namespace net2_detail {
struct end_flags;
} // namespace net2_detail

template <class T, class I, class A = utility::log_allocator<T>> class net2 {
public:
    template <class U>
    using vector_type = std::vector<U, typename std::allocator_traits<A>::template rebind_alloc<U>>;
    using point_type = point2<T>;
    using segment_type = edge2<T>; // alternative 0 arc2, 1 line2
    using data_type = I;
    using polyarc_type = polyarc2<T, A>;
    using composite_type = composite2<T, A>;

    // Ends closer than this are one point of the net.
    static constexpr T point_tolerance() { return T(0.001); }

    class edge_type;
    class path_type;
    class overlying_type;
    class collision_node_type;
    class collision_type;
    class breaking_type;
    class floating_type;
    class arc_edge_type;

    using edges_type = vector_type<edge_type>;
    using points_type = vector_type<point_type>;
    using vertex_pair = boost::array<unsigned, 2>;
    using verticess_type = vector_type<vertex_pair>;
    using paths_type = vector_type<path_type>;
    using pathss_type = vector_type<paths_type>;
    using marks_type = std::vector<char>;
    using step_type = std::pair<unsigned, bool>; // edge index, walked backwards
    using steps_type = std::vector<step_type>;
    using figure_list = std::vector<std::pair<composite_type, I>>;

    // The index that names no edge.
    static constexpr unsigned no_edge() { return ~0u; }

    net2() = default;
    explicit net2(const edges_type& edges) : edges_(edges) {}
    net2(const net2&) = default;
    net2(net2&&) = default;
    net2& operator=(const net2&) = default;
    net2& operator=(net2&&) = default;

    void swap(net2& other);

    // Data model ---------------------------------------------------------------------------
    void set_edges(edges_type& edges);
    static void merge_edges(const net2& a, const net2& b, net2& out);
    const edges_type& edges() const { return edges_; }
    const edge_type& edge(unsigned i) const;
    const points_type& points() const;
    const verticess_type& verticess() const;
    const pathss_type& pathss() const;
    bool is_end_point(unsigned i) const;
    void end_points(std::vector<unsigned>& out) const;
    void to_composite(composite_type& out) const;

    // Duplicate edges ----------------------------------------------------------------------
    template <class RA>
    void remove_duplicates(net2& target, std::vector<overlying_type, RA>& out) const;

    // Overlying edges ----------------------------------------------------------------------
    template <class RA>
    void find_overlyings(T tolerance, std::vector<overlying_type, RA>& out) const;
    bool test_overlying(unsigned i0, unsigned i1, T tolerance, overlying_type& out) const;
    static bool arc_overlying(unsigned i0, unsigned i1, const arc2<T>& a, const arc2<T>& b,
                              T tolerance, overlying_type& out);
    static bool line_overlying(unsigned i0, unsigned i1, const line2<T>& a, const line2<T>& b,
                               T tolerance, overlying_type& out);
    template <class RA>
    void find_aux_overlyings(T tolerance, const composite_type& figure,
                             std::vector<overlying_type, RA>& out) const;
    template <class RA>
    void find_aux_overlyings(T tolerance, const figure_list& figures,
                             std::vector<overlying_type, RA>& out) const;
    template <class RA>
    void remove_aux_overlyings(const std::vector<overlying_type, RA>& entries, net2& target) const;

    // Gaps between free ends ---------------------------------------------------------------
    template <class RA> void find_breakings(T limit, std::vector<breaking_type, RA>& out) const;
    bool test_breaking(unsigned i0, unsigned i1, unsigned v0, unsigned v1, T limit,
                       breaking_type& out) const;

    // Floating edges and arc edges ---------------------------------------------------------
    bool is_floating(unsigned i) const;
    template <class RA> void find_floatings(T limit, std::vector<floating_type, RA>& out) const;
    template <class RA> void find_arc_edges(std::vector<arc_edge_type, RA>& out) const;

    // Clean-up passes ----------------------------------------------------------------------
    void merge_overlyings(T tolerance, net2& target) const;
    void split_collisions(T tolerance, net2& target) const;
    void bridge_breakings(T limit, net2& target) const;
    void separate_floatings(T limit, net2& rest, net2& floating) const;
    void find_short_edges(T limit, std::vector<unsigned>& out) const;
    void remove_edges(const std::vector<unsigned>& indices, net2& target) const;

    // Collisions ---------------------------------------------------------------------------
    template <class RA>
    void find_collisions(T tolerance, std::vector<collision_type, RA>& out) const;
    bool collide(unsigned i0, unsigned i1, T tolerance, collision_type& out) const;
    bool collide_arcs(unsigned i0, unsigned i1, const arc2<T>& a, const arc2<T>& b, T tolerance,
                      collision_type& out) const;
    bool collide_arc_line(unsigned i0, unsigned i1, const arc2<T>& a, const line2<T>& b,
                          T tolerance, collision_type& out) const;
    bool collide_lines(unsigned i0, unsigned i1, const line2<T>& a, const line2<T>& b, T tolerance,
                       collision_type& out) const;
    static bool crossing_node(const point_type& point, T a, T b, const point_type& p0,
                              const point_type& p1, const point_type& q0, const point_type& q1,
                              collision_node_type& node);

    // Closed-loop tracing ------------------------------------------------------------------
    template <class PV>
    void extract_loops(PV& loops, net2& marked, net2& work, net2& leftovers) const;
    template <class PV> void trace_loops(PV& loops, net2& marked, net2& rest) const;

    // Dangling edges -----------------------------------------------------------------------
    void remove_dangling(net2& kept, net2& dangling) const;
    bool is_dangling(unsigned e, unsigned v, const marks_type& removed) const;

    // Net from figures ---------------------------------------------------------------------
    static void transform(const figure_list& figures, net2& net, figure_list& others);

    // Closed paths by angular walks --------------------------------------------------------
    bool walk_path(unsigned target, unsigned first, int mode, unsigned point_index,
                   point_type direction, steps_type& steps, marks_type& marks) const;
    void path_polyarc(const steps_type& steps, bool closed, polyarc_type& out) const;
    template <class PV> void trace_closed_paths(PV& outlines, net2& rest) const;
    bool trace_path(unsigned point, unsigned edge, bool side, steps_type& steps,
                    polyarc_type& out) const;

    // Edge directions and angular order ----------------------------------------------------
    point_type end_direction(unsigned e, unsigned side) const;
    point_type arrival_direction(unsigned e, unsigned side) const;
    point_type path_tangent_begin(const path_type& path) const;
    point_type path_tangent_end(const path_type& path) const;
    point_type path_tie_direction(const path_type& path) const;
    bool less_turn(const path_type& path_a, point_type direction_a, const path_type& path_b,
                   point_type direction_b, const point_type& reference) const;

private:
    using nodes_type = vector_type<collision_node_type>;
    using pieces_type = vector_type<edge_type>;

    bool boxes_meet(unsigned i0, unsigned i1, T tolerance) const;
    template <class RA>
    void find_collisions_with(std::size_t fresh, T tolerance,
                              std::vector<collision_type, RA>& out) const;
    template <class RA>
    void find_overlyings_with(std::size_t fresh, T tolerance,
                              std::vector<overlying_type, RA>& out) const;
    template <class Record, class RA, class Test>
    void find_pair_records(std::size_t fresh, T tolerance, bool skip_aux,
                           std::vector<Record, RA>& out, Test test) const;
    template <class RA>
    void aux_overlyings_of(T tolerance, const std::vector<const composite_type*>& figures,
                           std::vector<overlying_type, RA>& out) const;
    template <class S>
    static bool inclusion(const net2_detail::end_flags& f, unsigned i0, unsigned i1, const S& a,
                          const S& b, overlying_type& out);
    void accept_nodes(const point_type (&x)[2], const T (&pa)[2], const T (&pb)[2],
                      const edge_type& e0, const edge_type& e1, nodes_type& nodes) const;
    bool record_collision(unsigned i0, unsigned i1, nodes_type& nodes, bool lines,
                          collision_type& out) const;

    void build_vertices() const;
    void build_pathss() const;
    segment_type oriented_segment(const path_type& path) const;
    void mark_dangling(marks_type& removed) const;
    bool find_start(const std::vector<unsigned>& by_x, std::size_t& cursor,
                    const marks_type& started, const marks_type& visited, unsigned& vertex) const;
    bool next_path(unsigned& vertex, unsigned& edge, unsigned vertex0, point_type& direction,
                   const marks_type& in_walk, const marks_type& used, path_type& path) const;
    template <class PV>
    void emit_loop(const std::vector<path_type>& walk, marks_type& used, PV& loops) const;

    edges_type edges_;
    mutable points_type points_;
    mutable verticess_type verticess_;
    mutable pathss_type pathss_;
    mutable bool verticess_ok_ = false;
    mutable bool pathss_ok_ = false;
};

template <class T, class I, class A> void swap(net2<T, I, A>& a, net2<T, I, A>& b) {
    a.swap(b);
}

} // namespace usrcl::geometric

#include "usrcl/geometric2/net2_records.h"

namespace usrcl::geometric {

// Data model --------------------------------------------------------------------------------

template <class T, class I, class A> void net2<T, I, A>::swap(net2& other) {
    edges_.swap(other.edges_);
    points_.swap(other.points_);
    verticess_.swap(other.verticess_);
    pathss_.swap(other.pathss_);
    std::swap(verticess_ok_, other.verticess_ok_);
    std::swap(pathss_ok_, other.pathss_ok_);
}

template <class T, class I, class A> void net2<T, I, A>::set_edges(edges_type& edges) {
    edges_.swap(edges);
    verticess_ok_ = false;
    pathss_ok_ = false;
}

template <class T, class I, class A>
void net2<T, I, A>::merge_edges(const net2& a, const net2& b, net2& out) {
    edges_type joined;
    joined.reserve(a.edges_.size() + b.edges_.size());
    joined.insert(joined.end(), a.edges_.begin(), a.edges_.end());
    joined.insert(joined.end(), b.edges_.begin(), b.edges_.end());
    out.set_edges(joined);
}

template <class T, class I, class A>
const typename net2<T, I, A>::edge_type& net2<T, I, A>::edge(unsigned i) const {
    QX_ASSERT(i < edges_.size());
    return edges_[i];
}

template <class T, class I, class A>
const typename net2<T, I, A>::points_type& net2<T, I, A>::points() const {
    build_vertices();
    return points_;
}

template <class T, class I, class A>
const typename net2<T, I, A>::verticess_type& net2<T, I, A>::verticess() const {
    build_vertices();
    return verticess_;
}

template <class T, class I, class A>
const typename net2<T, I, A>::pathss_type& net2<T, I, A>::pathss() const {
    build_pathss();
    return pathss_;
}

// Points are numbered in order of first appearance (edge order, start before end); the first
// end seen of a cluster is the stored position.
template <class T, class I, class A> void net2<T, I, A>::build_vertices() const {
    if (verticess_ok_)
        return;
    points_type points;
    points.reserve(2 * edges_.size());
    net2_detail::point_buckets buckets;
    buckets.reserve(2 * edges_.size());
    verticess_type pairs(edges_.size(), vertex_pair{{0, 0}});
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        pairs[i][0] =
            net2_detail::find_or_add_point(points, buckets, edges_[i].point0(), point_tolerance());
        pairs[i][1] =
            net2_detail::find_or_add_point(points, buckets, edges_[i].point1(), point_tolerance());
    }
    points_.swap(points);
    verticess_.swap(pairs);
    verticess_ok_ = true;
}

template <class T, class I, class A> void net2<T, I, A>::build_pathss() const {
    if (pathss_ok_ && verticess_ok_)
        return;
    build_vertices();
    const std::size_t ii = verticess_.size();
    const std::size_t jj = points_.size();
    QX_ASSERT(ii == edges_.size());
    pathss_type lists(jj);
    for (std::size_t i = 0; i < ii; ++i) {
        const unsigned k0 = verticess_[i][0];
        const unsigned k1 = verticess_[i][1];
        QX_ASSERT(k0 < jj);
        QX_ASSERT(k1 < jj);
        lists[k0].push_back(path_type(static_cast<unsigned>(i), k1, false));
        lists[k1].push_back(path_type(static_cast<unsigned>(i), k0, true));
    }
    pathss_.swap(lists);
    pathss_ok_ = true;
}

// Whether the boxes of two edges, widened by the tolerance, overlap: the cheap test before any
// pair of edges is compared.
template <class T, class I, class A>
bool net2<T, I, A>::boxes_meet(unsigned i0, unsigned i1, T tolerance) const {
    QX_ASSERT(i0 < edges_.size());
    QX_ASSERT(i1 < edges_.size());
    rect2<T> r0, r1, common;
    inflate(edges_[i0].rect(), tolerance, tolerance, r0);
    inflate(edges_[i1].rect(), tolerance, tolerance, r1);
    return intersect(r0, r1, common);
}

// Runs `test` on the pairs of edges whose boxes, widened by the tolerance, overlap and that
// include at least one of the first `fresh` edges, in the order of their indices, and collects
// the records it fills. Auxiliary edges take part unless `skip_aux` is set.
template <class T, class I, class A>
template <class Record, class RA, class Test>
void net2<T, I, A>::find_pair_records(std::size_t fresh, T tolerance, bool skip_aux,
                                      std::vector<Record, RA>& out, Test test) const {
    std::vector<rect2<T>> boxes(edges_.size());
    const T nan = std::numeric_limits<T>::quiet_NaN();
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        if (skip_aux && edges_[i].aux())
            boxes[i] = rect2<T>(nan, nan, nan, nan); // overlaps nothing
        else
            inflate(edges_[i].rect(), tolerance, tolerance, boxes[i]);
    }
    std::vector<Record, RA> found(out.get_allocator());
    // i < j, so a pair includes a fresh edge exactly when i is fresh.
    for (const auto& [i, j] : net2_detail::overlapping_box_pairs<T>(boxes, fresh)) {
        Record record;
        if (test(i, j, record))
            found.push_back(record);
    }
    out.swap(found);
}

template <class T, class I, class A> bool net2<T, I, A>::is_end_point(unsigned i) const {
    QX_ASSERT(pathss_ok_);
    QX_ASSERT(i < points_.size());
    return pathss_[i].size() < 2;
}

template <class T, class I, class A>
void net2<T, I, A>::end_points(std::vector<unsigned>& out) const {
    build_pathss();
    std::vector<unsigned> result;
    for (std::size_t i = 0; i < pathss_.size(); ++i) {
        if (pathss_[i].size() == 1)
            result.push_back(static_cast<unsigned>(i));
    }
    out.swap(result);
}

template <class T, class I, class A> void net2<T, I, A>::to_composite(composite_type& out) const {
    typename composite_type::group_type group;
    group.reserve(edges_.size());
    for (const edge_type& e : edges_) {
        if (const arc2<T>* a = e.arc()) {
            group.push_back(composite_type(polyarc_type(*a, false, false, false)));
        } else {
            const line2<T>& l = *e.line();
            const arc2<T> corners[2] = {corner(l.point0()), corner(l.point1())};
            group.push_back(
                composite_type(polyarc_type(corners, corners + 2, false, false, false)));
        }
    }
    composite_type made(group);
    out.swap(made);
}

} // namespace usrcl::geometric

#include "usrcl/geometric2/net2_breakings.h"
#include "usrcl/geometric2/net2_collisions.h"
#include "usrcl/geometric2/net2_dangling.h"
#include "usrcl/geometric2/net2_directions.h"
#include "usrcl/geometric2/net2_duplicates.h"
#include "usrcl/geometric2/net2_floatings.h"
#include "usrcl/geometric2/net2_loops.h"
#include "usrcl/geometric2/net2_overlyings.h"
#include "usrcl/geometric2/net2_passes.h"
#include "usrcl/geometric2/net2_transform.h"
#include "usrcl/geometric2/net2_walks.h"
