#pragma once

// How far a pen widens what a pattern covers: the margins that the CAD model's pattern cache
// adds to the figure's bounding rectangle and to each edge's rectangle.

#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/rect2.h"

#include <boost/variant.hpp>

#include <cmath>

namespace usrcl::geometric::cad2_detail {

template <class T> struct pen_extent {
    T bounds_x = T(0), bounds_y = T(0); // added to each side of the figure's rectangle
    T edge_x = T(0), edge_y = T(0);     // added to each side of every edge's rectangle
};

template <class T> pen_extent<T> uniform_extent(T x, T y) {
    pen_extent<T> e;
    e.bounds_x = e.edge_x = x;
    e.bounds_y = e.edge_y = y;
    return e;
}

// Half the width and half the height of a box.
template <class T> void half_size(const rect2<T>& r, T& hw, T& hh) {
    const point2<T> d = r.corner1() - r.corner0();
    hw = std::fabs(d.x() * T(0.5));
    hh = std::fabs(d.y() * T(0.5));
}

template <class T, class A> struct pen_extent_visitor : boost::static_visitor<pen_extent<T>> {
    explicit pen_extent_visitor(const composite2<T, A>& figure) : figure(figure) {}

    // A round pen widens everything by its radius.
    pen_extent<T> operator()(const circle2<T>& pen) const {
        return uniform_extent(pen.radius, pen.radius);
    }

    // A rectangular pen widens by half its size; a single flash turns the pen with it, so its
    // box grows by the turned rectangle's half extents. Edge rectangles are never turned.
    pen_extent<T> operator()(const rect2<T>& pen) const {
        T hw, hh;
        half_size(pen, hw, hh);
        pen_extent<T> e = uniform_extent(hw, hh);
        if (const flush2<T>* flash = boost::get<flush2<T>>(&figure.variant)) {
            const T a = flash->angle;
            const T quarter = T(1.5707963267948966);
            e.bounds_x = std::fabs(std::cos(a) * hw) + std::fabs(std::cos(a + quarter) * hh);
            e.bounds_y = std::fabs(std::sin(a) * hw) + std::fabs(std::sin(a + quarter) * hh);
        }
        return e;
    }

    // A figure pen widens by half the size of its bounding rectangle.
    pen_extent<T> operator()(const composite2<T, A>& pen) const {
        T hw = T(0), hh = T(0);
        rect2<T> box;
        if (rect_hull(pen, box))
            half_size(box, hw, hh);
        return uniform_extent(hw, hh);
    }

    const composite2<T, A>& figure;
};

template <class T, class A, class PenFigure>
pen_extent<T> extent_of(const PenFigure& pen, const composite2<T, A>& figure) {
    return boost::apply_visitor(pen_extent_visitor<T, A>(figure), pen);
}

} // namespace usrcl::geometric::cad2_detail
