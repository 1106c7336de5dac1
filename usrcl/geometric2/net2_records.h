#pragma once

// The records of the planar net: an edge, an entry of a point's incidence list, and the results
// of the analyses (overlying pairs, collisions with their nodes, gaps, floating and arc edges).

#include "usrcl/geometric2/net2.h"

namespace usrcl::geometric {

// One edge: its segment, the two flags and the payload, and the segment's bounding box.
template <class T, class I, class A> class net2<T, I, A>::edge_type {
public:
    // Only a target to assign to: a zero arc at the origin.
    edge_type()
        : segment_(arc2<T>(point2<T>(T(0), T(0)), T(0), T(0), T(0))),
          rect_(T(0), T(0), T(0), T(0)) {}
    edge_type(const arc2<T>& arc, const I& data) : segment_(arc), data_(data) { compute_rect(); }
    edge_type(const line2<T>& line, const I& data) : segment_(line), data_(data) { compute_rect(); }
    edge_type(const point2<T>& p0, const point2<T>& p1, const I& data)
        : segment_(line2<T>(p0, p1)), data_(data) {
        compute_rect();
    }
    edge_type(const segment_type& segment, const I& data) : segment_(segment), data_(data) {
        compute_rect();
    }

    const segment_type& segment() const { return segment_; }
    const I& data() const { return data_; }
    const rect2<T>& rect() const { return rect_; }
    bool aux() const { return aux_; }
    void set_aux(bool aux) { aux_ = aux; }
    bool mark() const { return mark_; }
    void set_mark(bool mark) { mark_ = mark; }

    const arc2<T>* arc() const { return boost::get<arc2<T>>(&segment_); }
    const line2<T>* line() const { return boost::get<line2<T>>(&segment_); }

    point2<T> point0() const {
        if (const arc2<T>* a = arc())
            return a->point0();
        return line()->point0();
    }
    point2<T> point1() const {
        if (const arc2<T>* a = arc())
            return a->point1();
        return line()->point1();
    }
    point2<T> point(unsigned side) const { return side == 0 ? point0() : point1(); }

    // Absolute length: an arc's |radius x sweep|, a line's distance of its points.
    T length() const {
        if (const arc2<T>* a = arc())
            return std::fabs(geometric::length(*a));
        return geometric::length(*line());
    }

private:
    void compute_rect() {
        if (const arc2<T>* a = arc())
            rect_hull(*a, rect_);
        else
            rect_hull(*line(), rect_);
    }

    segment_type segment_;
    bool aux_ = false;
    bool mark_ = false;
    I data_{};
    rect2<T> rect_;
};

// One entry of a point's incidence list: the edge, the point at its other end, and whether the
// edge ends (rather than starts) at the owning point.
template <class T, class I, class A> class net2<T, I, A>::path_type {
public:
    path_type() = default;
    path_type(unsigned edge, unsigned vertex, bool reversed)
        : edge_(edge), vertex_(vertex), reversed_(reversed) {}

    unsigned edge() const { return edge_; }
    unsigned vertex() const { return vertex_; }
    bool reversed() const { return reversed_; }

private:
    unsigned edge_ = 0;
    unsigned vertex_ = 0;
    bool reversed_ = false;
};

// Two edges that lie on each other, and the one edge that covers both; or (nok_aux) a net edge
// that lies on a segment of an outside figure.
template <class T, class I, class A> class net2<T, I, A>::overlying_type {
public:
    enum { nok_equal = 0, nok_include = 1, nok_partial = 2, nok_aux = 3 };

    overlying_type() = default;
    overlying_type(int kind, unsigned i0, unsigned i1, const edge_type& edge)
        : kind_(kind), edges_{{i0, i1}}, edge_(edge) {}
    overlying_type(int kind, unsigned i) : kind_(kind), edges_{{i, no_edge()}} {
        QX_ASSERT(kind == nok_aux);
    }

    int kind() const { return kind_; }
    const boost::array<unsigned, 2>& edges() const { return edges_; }
    const edge_type& edge() const { return edge_; }

private:
    int kind_ = nok_equal;
    boost::array<unsigned, 2> edges_{{0, 0}};
    edge_type edge_;
};

// Where two colliding edges meet: kind 0 a crossing inside both, 1/2 the start/end of edge 0
// on edge 1, 3/4 the start/end of edge 1 on edge 0; the point and its parameter on each edge.
template <class T, class I, class A> class net2<T, I, A>::collision_node_type {
public:
    collision_node_type() = default;
    collision_node_type(int kind, const point2<T>& point, T a, T b)
        : kind_(kind), point_(point), params_{{a, b}} {}

    int kind() const { return kind_; }
    const point2<T>& point() const { return point_; }
    const boost::array<T, 2>& params() const { return params_; }

private:
    int kind_ = 0;
    point2<T> point_{T(0), T(0)};
    boost::array<T, 2> params_{{T(0), T(0)}};
};

// A colliding pair of edges (an arc before a line), its meeting points and the pieces that
// replace the two edges when they are cut at the first meeting point.
template <class T, class I, class A> class net2<T, I, A>::collision_type {
public:
    using nodes_type = vector_type<collision_node_type>;
    using pieces_type = vector_type<edge_type>;

    collision_type() = default;
    collision_type(unsigned i0, unsigned i1, nodes_type& nodes, pieces_type& pieces)
        : edges_{{i0, i1}} {
        nodes_.swap(nodes);
        pieces_.swap(pieces);
    }

    const boost::array<unsigned, 2>& edges() const { return edges_; }
    const nodes_type& nodes() const { return nodes_; }
    const pieces_type& pieces() const { return pieces_; }

private:
    boost::array<unsigned, 2> edges_{{0, 0}};
    nodes_type nodes_;
    pieces_type pieces_;
};

// A gap between the free ends of two edges: the edges (i0 < i1), the two end points and which
// end of each edge (0.0 start, 1.0 end).
template <class T, class I, class A> class net2<T, I, A>::breaking_type {
public:
    breaking_type() = default;
    breaking_type(unsigned i0, unsigned i1, const point2<T>& p0, const point2<T>& p1, T v0, T v1)
        : edges_{{i0, i1}}, points_{{p0, p1}}, params_{{v0, v1}} {}

    const boost::array<unsigned, 2>& edges() const { return edges_; }
    const boost::array<point2<T>, 2>& points() const { return points_; }
    const boost::array<T, 2>& params() const { return params_; }

private:
    boost::array<unsigned, 2> edges_;
    boost::array<point2<T>, 2> points_;
    boost::array<T, 2> params_;
};

template <class T, class I, class A> class net2<T, I, A>::floating_type {
public:
    explicit floating_type(unsigned edge) : edge_(edge) {}
    unsigned edge() const { return edge_; }

private:
    unsigned edge_;
};

template <class T, class I, class A> class net2<T, I, A>::arc_edge_type {
public:
    explicit arc_edge_type(unsigned edge) : edge_(edge) {}
    unsigned edge() const { return edge_; }

private:
    unsigned edge_;
};

} // namespace usrcl::geometric
