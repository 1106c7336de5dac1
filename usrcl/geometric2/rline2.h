#pragma once

// The area a rectangular, axis-parallel pen covers when drawn along a segment: the Minkowski sum
// of the segment and the pen, a rectangle for an axis-parallel segment and a hexagon otherwise.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/rect2.h"

#include <utility>

namespace usrcl::geometric {

template <class T, class A = utility::log_allocator<T>> class rline2 {
public:
    // `pen` holds the pen's extent relative to the drawn point: corner0 the minimum offsets,
    // corner1 the maximum ones.
    rline2(const line2<T>& axis, const rect2<T>& pen, bool filled, bool negative)
        : axis(axis), pen(pen), filled(filled), negative(negative) {
        build();
    }

    const polyarc2<T, A>& polyarc() const { return outline_; }

    const line2<T> axis;
    const rect2<T> pen;
    const bool filled;
    const bool negative;

private:
    // Corners counter-clockwise for a pen with corner0 <= corner1; a negative stroke travels
    // them backwards.
    void build() {
        T x0 = axis.point0().x(), y0 = axis.point0().y();
        T x1 = axis.point1().x(), y1 = axis.point1().y();
        const T mnx = pen.corner0().x(), mny = pen.corner0().y();
        const T mxx = pen.corner1().x(), mxy = pen.corner1().y();

        typename polyarc2<T, A>::arcs_type v;
        auto add = [&v](T x, T y) { v.push_back(corner(point2<T>(x, y))); };
        if (x0 == x1 || y0 == y1) {
            if (x0 == x1 ? y0 > y1 : x0 > x1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            v.reserve(4);
            add(x0 + mnx, y0 + mny);
            add(x1 + mxx, y0 + mny);
            add(x1 + mxx, y1 + mxy);
            add(x0 + mnx, y1 + mxy);
        } else {
            const bool rising = (x0 < x1) == (y0 < y1);
            if (x0 > x1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            v.reserve(6);
            if (rising) {
                add(x0 + mnx, y0 + mny);
                add(x0 + mxx, y0 + mny);
                add(x1 + mxx, y1 + mny);
                add(x1 + mxx, y1 + mxy);
                add(x1 + mnx, y1 + mxy);
                add(x0 + mnx, y0 + mxy);
            } else {
                add(x0 + mnx, y0 + mny);
                add(x1 + mnx, y1 + mny);
                add(x1 + mxx, y1 + mny);
                add(x1 + mxx, y1 + mxy);
                add(x0 + mxx, y0 + mxy);
                add(x0 + mnx, y0 + mxy);
            }
        }
        outline_.assign(v, true, filled, negative);
        if (negative)
            reverse(outline_, outline_);
    }

    polyarc2<T, A> outline_;
};

using drline2 = rline2<double>;

} // namespace usrcl::geometric
