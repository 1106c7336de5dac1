#pragma once

// The library's general outline: a chain of arc2 vertices, a vertex of radius 0 being a plain
// corner. The chain starts at the first vertex's point0; for each vertex it runs straight from
// the current point to the vertex's point0 (nothing when they coincide) and then, for an arc,
// along the arc to its point1. A closed chain returns from its end to its start.

#include "usrcl/container/reserved_vector.h"
#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/utility/log_allocator.h"

#include "platform/assertion.h"

#include <memory>
#include <stdexcept>

namespace usrcl::geometric {

template <class T, class A = utility::log_allocator<T>> class polyarc2 {
public:
    using coordinate_type = T;
    using arc_allocator = typename std::allocator_traits<A>::template rebind_alloc<arc2<T>>;
    // Four inline vertices hold a line, a rectangle and a stroke outline without allocating.
    using arcs_type = container::reserved_vector<arc2<T>, 4, arc_allocator>;

    arcs_type arcs;
    bool closed = false;
    bool filled = false;
    bool negative = false; // clear polarity: the figure removes rather than adds

    polyarc2() = default;
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    polyarc2(InputIt first, InputIt last, bool closed, bool filled, bool negative)
        : arcs(first, last), closed(closed), filled(filled), negative(negative) {}
    polyarc2(const arc2<T>& arc, bool closed, bool filled, bool negative)
        : closed(closed), filled(filled), negative(negative) {
        arcs.push_back(arc);
    }
    polyarc2(const arcs_type& vertices, bool closed, bool filled, bool negative)
        : arcs(vertices), closed(closed), filled(filled), negative(negative) {}
    polyarc2(const polyarc2&) = default;
    polyarc2(polyarc2&&) = default;
    polyarc2& operator=(const polyarc2& other) {
        polyarc2 t(other);
        swap(t);
        return *this;
    }
    polyarc2& operator=(polyarc2&& other) {
        swap(other);
        return *this;
    }

    void swap(polyarc2& other) {
        arcs.swap(other.arcs);
        std::swap(closed, other.closed);
        std::swap(filled, other.filled);
        std::swap(negative, other.negative);
    }

    // Swaps the given vertices in (the argument receives the old ones) and sets the flags.
    void assign(arcs_type& vertices, bool closed_, bool filled_, bool negative_) {
        arcs.swap(vertices);
        closed = closed_;
        filled = filled_;
        negative = negative_;
    }

    arc2<T>* begin() { return arcs.begin(); }
    arc2<T>* end() { return arcs.end(); }
    const arc2<T>* begin() const { return arcs.begin(); }
    const arc2<T>* end() const { return arcs.end(); }
};

using dpolyarc2 = polyarc2<double>;

template <class T, class A> void swap(polyarc2<T, A>& a, polyarc2<T, A>& b) {
    a.swap(b);
}

// Start point of the chain; false for a chain without vertex.
template <class T, class A> bool point0(const polyarc2<T, A>& chain, point2<T>& out) {
    if (chain.arcs.empty())
        return false;
    out = chain.arcs.front().point0();
    return true;
}

// End point of the chain; false for a chain without vertex.
template <class T, class A> bool point1(const polyarc2<T, A>& chain, point2<T>& out) {
    if (chain.arcs.empty())
        return false;
    out = chain.arcs.back().point1();
    return true;
}

template <class T, class A> point2<T> point0(const polyarc2<T, A>& chain) {
    point2<T> p;
    if (!point0(chain, p))
        throw std::range_error("geometric::point0<T,A>");
    return p;
}

template <class T, class A> point2<T> point1(const polyarc2<T, A>& chain) {
    point2<T> p;
    if (!point1(chain, p))
        throw std::range_error("geometric::point1<T,A>");
    return p;
}

// The explicit edges of the chain: its arcs and the straight joins between them. A closed chain
// gets a closing line only when its end lies farther than `tolerance` from its start.
template <class T, class A>
void edges(const polyarc2<T, A>& chain, T tolerance, edge_list<T>& out) {
    edge_list<T> result;
    result.reserve(2 * chain.arcs.size());
    if (!chain.arcs.empty()) {
        const arc2<T>& head = chain.arcs.front();
        const point2<T> first = head.point0();
        point2<T> cur = first;
        if (head.radius != T(0)) {
            result.push_back(head);
            cur = head.point1();
        }
        for (auto it = chain.begin() + 1; it != chain.end(); ++it) {
            const point2<T> p = it->point0();
            if (p != cur) {
                result.push_back(line2<T>(cur, p));
                cur = p;
            }
            if (it->radius != T(0)) {
                result.push_back(*it);
                cur = it->point1();
            }
        }
        if (chain.closed && norm(cur - first) > tolerance)
            result.push_back(line2<T>(cur, first));
    }
    out.swap(result);
}

template <class T, class A> void edges(const polyarc2<T, A>& chain, edge_list<T>& out) {
    edges(chain, T(0.001), out);
}

// Directions of travel at the start and at the end of the chain: the tangent of an arc, the
// (not normalised) vector of a line. False for a chain without edge.
template <class T, class A>
bool end_directions(const polyarc2<T, A>& chain, point2<T>& d0, point2<T>& d1) {
    edge_list<T> list;
    edges(chain, list);
    if (list.empty())
        return false;
    d0 = edge_start_direction(list.front());
    d1 = edge_end_direction(list.back());
    return true;
}

// Box of all vertices; false (out untouched) for a chain without vertex.
template <class T, class A> bool rect_hull(const polyarc2<T, A>& chain, rect2<T>& out) {
    if (chain.arcs.empty())
        return false;
    rect2<T> box, next;
    rect_hull(chain.arcs.front(), box);
    for (auto it = chain.begin() + 1; it != chain.end(); ++it) {
        rect_hull(*it, next);
        unite(box, next, box);
    }
    out = box;
    return true;
}

// The chain travelled backwards with the same flags; every vertex is rebuilt with its angles
// exchanged.
template <class T, class A> void reverse(const polyarc2<T, A>& chain, polyarc2<T, A>& out) {
    typename polyarc2<T, A>::arcs_type vertices;
    vertices.reserve(chain.arcs.size());
    for (auto it = chain.end(); it != chain.begin();) {
        --it;
        vertices.push_back(arc2<T>(it->center, it->radius, it->angle1(), it->angle0()));
    }
    out.assign(vertices, chain.closed, chain.filled, chain.negative);
}

} // namespace usrcl::geometric
