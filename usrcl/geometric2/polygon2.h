#pragma once

// The chain of plain points, with the same three flags as the line-and-arc chain.

#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/utility/log_allocator.h"

#include <memory>
#include <vector>

namespace usrcl::geometric {

template <class T, class A = utility::log_allocator<T>> class polygon2 {
public:
    using point_allocator = typename std::allocator_traits<A>::template rebind_alloc<point2<T>>;
    using points_type = std::vector<point2<T>, point_allocator>;

    points_type points;
    bool closed = false;
    bool filled = false;
    bool negative = false;

    polygon2() = default;
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    polygon2(InputIt first, InputIt last, bool closed, bool filled, bool negative)
        : points(first, last), closed(closed), filled(filled), negative(negative) {}
    polygon2(const polygon2&) = default;
    polygon2(polygon2&&) = default;
    polygon2& operator=(const polygon2& other) {
        polygon2 t(other);
        swap(t);
        return *this;
    }
    polygon2& operator=(polygon2&& other) {
        swap(other);
        return *this;
    }

    void swap(polygon2& other) {
        points.swap(other.points);
        std::swap(closed, other.closed);
        std::swap(filled, other.filled);
        std::swap(negative, other.negative);
    }

    // Swaps the given points in (the argument receives the old ones) and sets the flags.
    void assign(points_type& new_points, bool closed_, bool filled_, bool negative_) {
        points.swap(new_points);
        closed = closed_;
        filled = filled_;
        negative = negative_;
    }

    bool empty() const { return points.empty(); }
};

using dpolygon2 = polygon2<double>;

template <class T, class A> void swap(polygon2<T, A>& a, polygon2<T, A>& b) {
    a.swap(b);
}

// A line from each point to the next; a closed polygon also gets the line from its last point
// back to its first, even when that line has no length.
template <class T, class A> void edges(const polygon2<T, A>& polygon, edge_list<T>& out) {
    edge_list<T> result;
    const auto& pts = polygon.points;
    result.reserve(pts.size());
    for (std::size_t i = 1; i < pts.size(); ++i)
        result.push_back(line2<T>(pts[i - 1], pts[i]));
    if (polygon.closed && !pts.empty())
        result.push_back(line2<T>(pts.back(), pts.front()));
    out.swap(result);
}

// Box of all points; false (out untouched) for a polygon without point.
template <class T, class A> bool rect_hull(const polygon2<T, A>& polygon, rect2<T>& out) {
    if (polygon.points.empty())
        return false;
    rect2<T> box(polygon.points.front(), polygon.points.front());
    for (const point2<T>& p : polygon.points)
        extend(box, p, box);
    out = box;
    return true;
}

template <class T, class A> void reverse(const polygon2<T, A>& polygon, polygon2<T, A>& out) {
    polygon2<T, A> r(polygon.points.rbegin(), polygon.points.rend(), polygon.closed, polygon.filled,
                     polygon.negative);
    out.swap(r);
}

// The closed polygon of the box's four corners, counter-clockwise for a normalised box.
template <class T, class A>
void to_polygon2(const rect2<T>& box, bool filled, bool negative, polygon2<T, A>& out) {
    const point2<T>& c0 = box.corner0();
    const point2<T>& c1 = box.corner1();
    const point2<T> corners[4] = {c0, point2<T>(c1.x(), c0.y()), c1, point2<T>(c0.x(), c1.y())};
    polygon2<T, A> r(corners, corners + 4, true, filled, negative);
    out.swap(r);
}

} // namespace usrcl::geometric
